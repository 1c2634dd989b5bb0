// The title screen: drifting clouds, the two characters, the title, play / leaderboards / intro /
// exit and the sound switch. Runs the first-run set-up of saved progress.
// Required for: engine Layer/Scene, menus, actions, layout files; AudioManager, SoundSwitch,
// Clouds, JNI_Source, Pop_intro, Pop_board, StageScene, StageOffer.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class KeyValueStore;
class Node;
class Ref;
}  // namespace engine

class MenuScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static MenuScene* create();
    // The menu after a shot from outside has played: it offers to play the shot's stage.
    static engine::Scene* createSceneOffering(int stage);

    ~MenuScene() override;
    bool init() override;

    void initData();
    void initScreen();
    void initMenu();

    void menuCallback(engine::Ref* sender);
    void cloud_setposition(engine::Node* cloud);
    void init_intro(float dt);
    void doIntro(engine::Ref* payload);
    void doBoard(engine::Ref* payload);

    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    void offerStage(int stage);
    void openStageList();
    void closePopup();
    void openPopup(engine::Scene* popup);

    float winWidth = 0.0f;
    float winHeight = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
    engine::KeyValueStore* store = nullptr;
    engine::Scene* openedPopup = nullptr;
};
