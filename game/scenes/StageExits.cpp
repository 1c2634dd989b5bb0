// The stage's exits (game/play/StageExits.h), given by the scenes they lead to.
#include "game/play/StageExits.h"

#include "game/scenes/MenuScene.h"
#include "game/scenes/StageScene.h"

namespace stage_exits {

engine::Scene* createMainMenu() { return MenuScene::createScene(); }
engine::Scene* createMainMenuOffering(int stage) { return MenuScene::createSceneOffering(stage); }
engine::Scene* createStageList() { return StageScene::createScene(); }

}  // namespace stage_exits
