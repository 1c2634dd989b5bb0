// Announces the daily gift of 10 balls the stage list has just credited: the amount, the label
// rising towards the ball counter, OK to close.
// Posts on "todayball": 1 from add_ball (refresh the counter), 0 from OK.
// Required for: PopupFrame; Channels.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Scene;
}  // namespace engine

class Pop_todayball : public PopupFrame {
public:
    static Pop_todayball* create();
    static engine::Scene* createScene();

    bool init() override;
    void menuCallback(engine::Ref* sender) override;
    // 1.0 s after opening: post "1", then the "+10" label.
    void add_ball(float dt);

    static constexpr int kGift = 10;

    enum Tag { TagBase = 0, TagOk = 1 };
};
