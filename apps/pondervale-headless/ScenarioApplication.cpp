// The one place that chooses what the runner plays: the game. (The engine demo has its own
// runner, pondervale-headless-demo, built from DemoScenarioApplication.cpp.)
#include "apps/pondervale-headless/ScenarioApplication.h"

#include "game/app/GameApp.h"

std::unique_ptr<engine::Application> makeScenarioApplication() { return std::make_unique<GameApp>(); }

engine::Size scenarioWindow() { return GameApp::kDesignResolution; }
