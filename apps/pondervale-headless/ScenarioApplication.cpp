// The one place that chooses what the runner plays: the engine demo until the game's GameApp
// exists (then include "game/app/GameApp.h", return it, and link pv_game in CMakeLists.txt).
#include "apps/pondervale-headless/ScenarioApplication.h"

#include "tests/support/demo/DemoApp.h"

std::unique_ptr<engine::Application> makeScenarioApplication() { return std::make_unique<demo::DemoApp>(); }
