// One page of the stage list: the ten buttons of one stage group (two rows of five) with numbers,
// cleared marks and best stars; page 7 is the coming-soon page. A stage button charges the entry
// cost and fades to the stage.
// Required for: engine Layer/Scene, menus, labels, actions; AudioManager; createStageGroupScene.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace engine {
class Ref;
}

// The page StageScene_Label::create builds (1 to 7); set by createScene just before.
extern int current_page;

class StageScene_Label : public engine::Layer {
public:
    static engine::Scene* createScene(int page);
    static StageScene_Label* create();

    bool init() override;

    void initData();
    void initStageBtn();
    void btn_stage_Callback(engine::Ref* sender);
    void setStage();

private:
    // A "watch" mark under a cleared stage whose kept shot plays on its layout as it is now.
    void addWatchMark(int stage, engine::Vec2 from, engine::Vec2 to);

    float winWidth = 0.0f;
    float winHeight = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
};
