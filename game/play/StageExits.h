// Where a stage scene leaves to besides another stage: the main menu and the stage list. Play
// knows them only as what is installed here: the scenes that own those places hand them over at
// start-up (installStageExits in game/scenes/StageExitScenes.h, which GameApp calls), so nothing
// under game/play includes or links a scene: the scenes open the stages, never the reverse.
// Required for: engine Scene (declaration only), Log.
#pragma once

#include "engine/base/Log.h"

namespace engine {
class Scene;
}

namespace stage_exits {

struct Exits {
    engine::Scene* (*mainMenu)() = nullptr;
    // The main menu offering to play `stage` (after a shot from outside has played it).
    engine::Scene* (*mainMenuOffering)(int stage) = nullptr;
    engine::Scene* (*stageList)() = nullptr;
};

inline Exits installed;

inline void install(const Exits& exits) { installed = exits; }

// Null, with a line in the log, while nothing is installed: the stage then stays where it is.
inline bool ready(bool present) {
    if (!present) engine::log("STAGE: no exits installed; call installStageExits() at start-up");
    return present;
}

inline engine::Scene* createMainMenu() { return ready(installed.mainMenu) ? installed.mainMenu() : nullptr; }
inline engine::Scene* createMainMenuOffering(int stage) {
    return ready(installed.mainMenuOffering) ? installed.mainMenuOffering(stage) : nullptr;
}
inline engine::Scene* createStageList() { return ready(installed.stageList) ? installed.stageList() : nullptr; }

}  // namespace stage_exits
