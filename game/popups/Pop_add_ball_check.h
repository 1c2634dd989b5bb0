// The confirmation after an offer paid out: shows the amount, flies it up towards the ball counter
// 1.0 s after opening and closes on OK. The host has credited the balls before opening it.
// Posts on "addballcheck": 4 from set_ballamount (refresh the counter), 3 from OK.
// Required for: PopupFrame; Channels.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Scene;
}  // namespace engine

class Pop_add_ball_check : public PopupFrame {
public:
    // Balls granted by the last completed offer; set by the host entry points, 0 at start.
    static int reward;

    static Pop_add_ball_check* create();
    static engine::Scene* createScene();

    bool init() override;
    void menuCallback(engine::Ref* sender) override;
    // 1.0 s after opening: the "+reward" label, then post "4".
    void set_ballamount(float dt);

    enum Tag { TagBase = 0, TagOk = 1 };
};
