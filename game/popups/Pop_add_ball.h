// The add-ball offer shown when the player lacks the ball the chosen action costs (next stage, retry, stage button).
// Posts on "addball": 1 close, 2 advertisement, 3 app install.
// Required for: AddBallOffer; Channels.
#pragma once

#include "game/popups/AddBallOffer.h"

namespace engine {
class Scene;
}  // namespace engine

class Pop_add_ball : public AddBallOffer {
public:
    static Pop_add_ball* create();
    static engine::Scene* createScene();

    bool init() override;
};
