// The in-stage pause menu: continue, main menu, stage list, the sound switch and quitting the app.
// Posts on "notification": 0 while it is being created (the stage scene pauses the engine), then
// 1 continue, 2 main, 3 stage list.
// Required for: PopupFrame; KeyValueStore, ProgressKeys, SoundSwitch, Channels, JNI_Source.
#pragma once

#include "game/popups/PopupFrame.h"

namespace engine {
class Scene;
}  // namespace engine

class Pop_game_option : public PopupFrame {
public:
    static Pop_game_option* create();
    static engine::Scene* createScene();

    bool init() override;
    void menuCallback(engine::Ref* sender) override;

    enum Tag { TagContinue = 0, TagMain = 1, TagStage = 2, TagSound = 3, TagExit = 4, TagBase = 5 };
};
