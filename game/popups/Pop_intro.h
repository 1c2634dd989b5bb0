// The game's introduction, shown on the first run and from the menu's about button: an animation
// that review replays from its start and skip closes.
// Posts on "intro": 0 from skip.
// Required for: PopupFrame; layout files, Channels.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class Pop_intro : public PopupFrame {
public:
    static Pop_intro* create();
    static engine::Scene* createScene();

    bool init() override;
    void menuCallback(engine::Ref* sender) override;
    // (Re)plays the intro animation from its first frame; never two copies at once.
    void intro_start();

    enum Tag { TagBase = 0, TagSkip = 1, TagReview = 2 };

private:
    engine::Node* intro_node = nullptr;
};
