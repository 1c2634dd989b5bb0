// The six stage-group classes: what sets each apart, and how each is built.
#include <cassert>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/GameScene_Stage_70.h"

namespace {

template <class Stage>
Stage* createStage() {
    return engine::makeAutoreleased<Stage>();
}

// Stage::create leads back to createStage for the same class. A null layer leaves the scene empty,
// but the scene is still returned.
template <class Stage>
engine::Scene* createStageScene() {
    engine::Scene* scene = engine::Scene::create();
    if (Stage* layer = Stage::create()) scene->addChild(layer, 0);
    return scene;
}

}  // namespace

// Each table is indexed by group - 1. Group 3 reads index 2, so it gets background_30 and
// menubar_30, GameScene_Stage_30 as its own scene and GameScene_Stage_40 as the next.
StageGroupRules StageGroupRules::forGroup(int group) {
    static const char* const kBackgrounds[] = {"game/background.png",    "game/background_20.png",
                                               "game/background_30.png", "game/background_40.png",
                                               "game/background_50.png", "game/background_60.png"};
    static const char* const kMenubars[] = {"game/menubar_10.png", "game/menubar_20.png",
                                            "game/menubar_30.png", "game/menubar_40.png",
                                            "game/menubar_50.png", "game/menubar_60.png"};
    // Holds one entry more than the picture tables, so that index + 1 stays in range for group 6
    // and leads to GameScene_Stage_70. The entries are function pointers, so filling in the rules
    // builds no scene.
    static engine::Scene* (*const kScenes[])() = {
        &GameScene_Stage_10::createScene, &GameScene_Stage_20::createScene,
        &GameScene_Stage_30::createScene, &GameScene_Stage_40::createScene,
        &GameScene_Stage_50::createScene, &GameScene_Stage_60::createScene,
        &GameScene_Stage_70::createScene};

    // The table reads below rely on this range. assert vanishes when NDEBUG is defined, so the
    // caller has to keep to 1..6 itself.
    assert(group >= 1 && group <= 6 && "stage groups are 1 to 6; 7 is the coming-soon scene");
    StageGroupRules rules;
    rules.group = group;
    const int index = group - 1;
    rules.background = kBackgrounds[index];
    rules.menubar = kMenubars[index];
    // Group 1 differs from the rest in this divisor and in the label flag below. Groups 5 and 6
    // share the kinetic flag, and group 6 alone sets the static circle flag and turns off the
    // logging in onTouchMoved.
    rules.ballButtonDivisor = group == 1 ? 1.184f : 1.194f;
    rules.refreshBallLabelWithCheckPopup = group != 1;
    rules.bounceKineticBodies = group >= 5;
    rules.soundOnStaticCircles = group == 6;
    rules.logTouchMoves = group != 6;
    rules.createOwnScene = kScenes[index];
    rules.createNextScene = kScenes[index + 1];
    return rules;
}

GameScene_Stage_10* GameScene_Stage_10::create() { return createStage<GameScene_Stage_10>(); }
GameScene_Stage_20* GameScene_Stage_20::create() { return createStage<GameScene_Stage_20>(); }
GameScene_Stage_30* GameScene_Stage_30::create() { return createStage<GameScene_Stage_30>(); }
GameScene_Stage_40* GameScene_Stage_40::create() { return createStage<GameScene_Stage_40>(); }
GameScene_Stage_50* GameScene_Stage_50::create() { return createStage<GameScene_Stage_50>(); }
GameScene_Stage_60* GameScene_Stage_60::create() { return createStage<GameScene_Stage_60>(); }

engine::Scene* GameScene_Stage_10::createScene() { return createStageScene<GameScene_Stage_10>(); }
engine::Scene* GameScene_Stage_20::createScene() { return createStageScene<GameScene_Stage_20>(); }
engine::Scene* GameScene_Stage_30::createScene() { return createStageScene<GameScene_Stage_30>(); }
engine::Scene* GameScene_Stage_40::createScene() { return createStageScene<GameScene_Stage_40>(); }
engine::Scene* GameScene_Stage_50::createScene() { return createStageScene<GameScene_Stage_50>(); }
engine::Scene* GameScene_Stage_60::createScene() { return createStageScene<GameScene_Stage_60>(); }
