// The leaderboard chooser of the main menu: the star leaderboard (the star total) or the stage
// leaderboard (the highest unlocked stage). Each submits the player's figure, then asks the Java
// side to show the board; both do nothing when the service is unavailable.
// Posts on "board": 0 from close.
// Required for: PopupFrame; KeyValueStore, ProgressKeys, Channels, JNI_Source.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Scene;
}  // namespace engine

class Pop_board : public PopupFrame {
public:
    static Pop_board* create();
    static engine::Scene* createScene();

    bool init() override;
    void menuCallback(engine::Ref* sender) override;

    enum Tag { TagBase = 0, TagClose = 1, TagStar = 2, TagStage = 3 };
};
