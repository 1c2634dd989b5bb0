// The add-ball offer shown when the player taps the ball counter.
// Posts on "addball_normal": 1 close, 2 advertisement, 3 app install.
// Required for: AddBallOffer; Channels.
#pragma once

#include "game/popups/AddBallOffer.h"

namespace engine {
class Scene;
}  // namespace engine

class Pop_add_ball_normal : public AddBallOffer {
public:
    static Pop_add_ball_normal* create();
    static engine::Scene* createScene();

    bool init() override;
};
