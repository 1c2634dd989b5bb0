// Announces the star mission the stage list has just paid (30 to 180 stars): its picture, the
// reward label rising towards the ball counter, OK to close.
// Posts on "mission": 1 from add_ball (refresh the counter), 0 from OK.
// Required for: PopupFrame; KeyValueStore, ProgressKeys, Channels.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Scene;
}  // namespace engine

class Pop_mission : public PopupFrame {
public:
    static Pop_mission* create();
    static engine::Scene* createScene();

    bool init() override;
    void menuCallback(engine::Ref* sender) override;
    // 1.0 s after opening: post "1", the mission animation and the reward label.
    void add_ball(float dt);

    enum Tag { TagBase = 0, TagOk = 1 };

private:
    // The figure on the label; the balls credited are the stage list's own.
    int reward_count = 0;
};
