/*
 * Builds the scene for a stage number from its group of ten, and replay scenes by the same route
 * with the shot armed beforehand.
 */
#include "game/play/StageScenes.h"

#include "game/play/GameScene_Stage.h"
#include "game/play/GameScene_Stage_70.h"

engine::Scene* createStageGroupScene(int stageNumber) {
    // Whole division picks the group: 37 gives 3, while 9 gives 0 and so no scene.
    switch (stageNumber / 10) {
        case 1: return GameScene_Stage_10::createScene();
        case 2: return GameScene_Stage_20::createScene();
        case 3: return GameScene_Stage_30::createScene();
        case 4: return GameScene_Stage_40::createScene();
        case 5: return GameScene_Stage_50::createScene();
        case 6: return GameScene_Stage_60::createScene();
        case 7: return GameScene_Stage_70::createScene();
        default: return nullptr;
    }
}

engine::Scene* createReplayScene(const ReplayShot& shot) { return createReplayScene(shot, AfterReplay::StageList); }

engine::Scene* createReplayScene(const ReplayShot& shot, AfterReplay after) {
    if (shot.stage / 10 < 1 || shot.stage / 10 > 6) return nullptr;
    // createScene() takes no shot, so it is armed beforehand and cleared right after; left armed,
    // it could reach the next stage built.
    GameScene_Stage::armNextReplay(shot, after);
    engine::Scene* scene = createStageGroupScene(shot.stage);
    GameScene_Stage::armNextReplay(std::nullopt);
    return scene;
}
