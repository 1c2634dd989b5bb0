// The demo runner plays the engine demo, for the runner's own scenarios (tests/scenarios/demo).
#include "apps/pondervale-headless/ScenarioApplication.h"

#include "tests/support/demo/DemoApp.h"

std::unique_ptr<engine::Application> makeScenarioApplication() { return std::make_unique<demo::DemoApp>(); }

engine::Size scenarioWindow() { return demo::DemoApp::kWindow; }

bool playShotFirst(const std::string&) { return false; }
