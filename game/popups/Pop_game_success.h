// The stage-cleared card: records the best stars of the stage, pays the one-ball bonus for a first
// three-star clear, plays the cleared and star animations and offers next / main menu / stage list.
// Posts on "success": 1 next without a ball to pay, 2 next paid, 3 next free, 4 main, 5 stage
// list, 6 bonus paid (1.0 s after opening), 7 watch again (the stage replays the shot), 8 share (only where the
// build can share a shot).
// Required for: PopupFrame; KeyValueStore, ProgressKeys, Channels.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Scene;
}  // namespace engine

// Stars held at the goal (1 to 3), handed to the popup by createScene.
extern int success_count;

class Pop_game_success : public PopupFrame {
public:
    static Pop_game_success* create();
    // Stores `stars` in success_count, then builds the popup inside a scene object.
    static engine::Scene* createScene(int stars);

    bool init() override;
    void menuCallback(engine::Ref* sender) override;
    // 1.0 s after opening: the bonus label and post, then the star animation.
    void create_star(float dt);

    enum Tag { TagMain = 0, TagStage = 1, TagNext = 2, TagBase = 3, TagWatch = 4, TagShare = 5 };

private:
    void recordBestStars();
    void onNext();

    bool ball_bonus = false;
};
