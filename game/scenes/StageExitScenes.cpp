/*
 * Hands the stage's exits three scene creators: main menu, menu with an offer, stage list.
 */
#include "game/scenes/StageExitScenes.h"

#include "game/play/StageExits.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StageScene.h"

void installStageExits() {
    stage_exits::install({&MenuScene::createScene, &MenuScene::createSceneOffering, &StageScene::createScene});
}
