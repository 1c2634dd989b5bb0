// The coming-soon scene past the last stage: a title and one button back to stage select.
// Required for: engine (layer, sprites, menu, actions, director), StageScene.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

class GameScene_Stage_70 : public engine::Layer {
public:
    static GameScene_Stage_70* create();
    static engine::Scene* createScene();

    GameScene_Stage_70() = default;
    ~GameScene_Stage_70() override;
    bool init() override;

    void init_condition();
    void init_Menu();
    void menuCallback(engine::Ref* sender);
    void exit();
    // The back key does nothing here: the button is the only way out.
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;

    engine::Size win_size;
    float sx = 0.0f;
    float sy = 0.0f;
};
