// The tests' seam into a running stage's world: the game hands its world out read-only, and a
// test that must move the ball, clear the blocks or step a twin by hand comes through here.
// Required for: the stage scene and its world.
#pragma once

#include "game/play/GameScene_Stage.h"
#include "game/play/StageWorld.h"

struct StageTestAccess {
    static StageWorld& world(GameScene_Stage& stage) { return *stage.world; }
};
