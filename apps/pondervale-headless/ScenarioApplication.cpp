// The one place that chooses what the runner plays: the game. (The engine demo has its own
// runner, pondervale-headless-demo, built from DemoScenarioApplication.cpp.)
#include "apps/pondervale-headless/ScenarioApplication.h"

#include "engine/base/Log.h"
#include "game/app/GameApp.h"
#include "game/replay/ShotSharing.h"
#include "game/scenes/OpeningReplay.h"

std::unique_ptr<engine::Application> makeScenarioApplication() {
    // The runner stands in for a build that can share a shot (the page, the desktop): it notes the
    // code in the log, so a scenario sees what a player would send.
    replay::setShotSharing([](const std::string& code) { engine::log("REPLAY: shared %s", code.c_str()); });
    return std::make_unique<GameApp>();
}

engine::Size scenarioWindow() { return GameApp::kDesignResolution; }

bool playShotFirst(const std::string& code) {
    setOpeningReplay(code);
    return true;
}
