// Where a stage scene leaves to besides another stage: the main menu and the stage list. Declared
// here and defined by the scenes that own those places (game/scenes/StageExits.cpp), so nothing
// under game/play includes a scene header: the scenes open the stages, never the reverse.
// Required for: engine Scene (declaration only).
#pragma once

namespace engine {
class Scene;
}

namespace stage_exits {

engine::Scene* createMainMenu();
// The main menu offering to play `stage` (after a shot from outside has played it).
engine::Scene* createMainMenuOffering(int stage);
engine::Scene* createStageList();

}  // namespace stage_exits
