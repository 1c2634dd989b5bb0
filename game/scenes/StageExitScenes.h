// The stage's exits (game/play/StageExits.h) given by the scenes they lead to: the main menu and
// the stage list. Installed once at start-up, before any stage can leave.
// Required for: StageExits; MenuScene, StageScene.
#pragma once

void installStageExits();
