// The card shown after each lost shot. With stars left it shows the stars the player had, takes
// the lost one away and offers to continue; with none left it dims the stage, fades in the failure
// picture and offers a retry (free on a three-star stage, else one ball).
// Posts on "fail": 1 retry free, 2 retry without a ball to pay, 3 retry paid, 4 continue, 5 main,
// 6 stage list.
// Required for: PopupFrame; KeyValueStore, ProgressKeys, Channels.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

// Stars left after the loss (0, 1 or 2), handed to the popup by createScene.
extern int challenge_count;

class Pop_game_fail : public PopupFrame {
public:
    static Pop_game_fail* create();
    // Stores `stars` in challenge_count, then builds the popup inside a scene object.
    static engine::Scene* createScene(int stars);

    bool init() override;
    void menuCallback(engine::Ref* sender) override;

    enum Tag { TagMain = 0, TagStage = 1, TagRetry = 2, TagContinue = 2, TagBase = 3 };

private:
    // Returns the size of the mode's background picture (the main and stage buttons hang on it).
    engine::Size initContinueMode();
    engine::Size initFailedMode();
    void loseStar();
    void onRetry();

    engine::Sprite* lost_star = nullptr;
    engine::Node* star_minus = nullptr;
};
