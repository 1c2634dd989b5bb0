// The application the scenario runner plays.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"

#include <memory>

std::unique_ptr<engine::Application> makeScenarioApplication();
// The logical window that application lays itself out in (touch points are checked against it).
engine::Size scenarioWindow();
