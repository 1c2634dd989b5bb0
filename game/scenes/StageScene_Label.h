// One page of the stage list, laid out: the ten buttons of one stage group (two rows of five) with
// the numbers, cleared marks and best stars StagePage works out; page 7 is the coming-soon page.
// A stage button charges the entry cost and fades to the stage.
// Required for: engine Layer/Scene, menus, labels, actions; AudioManager; createStageGroupScene;
// StagePage.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/scenes/StagePage.h"

#include <array>

namespace engine {
class MenuItem;
class Ref;
}  // namespace engine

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
    // The two rows of buttons sliding in, each button tagged with its stage; in page order.
    std::array<engine::MenuItem*, stage_page::kButtons> addButtonRows(const stage_page::Page& page);
    // A button's number, cleared mark, stars and watch mark, in column n of row m.
    void addMarks(const stage_page::Button& button, int n, int m);
    // A "watch" mark under a cleared stage whose kept shot plays on its layout as it is now.
    void addWatchMark(int stage, engine::Vec2 from, engine::Vec2 to);

    float winWidth = 0.0f;
    float winHeight = 0.0f;
    float sx = 0.0f;
    float sy = 0.0f;
};
