// The application the scenario runner plays.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/director/Application.h"

#include <memory>
#include <string>

std::unique_ptr<engine::Application> makeScenarioApplication();
// The logical window that application lays itself out in (touch points are checked against it).
engine::Size scenarioWindow();
// Has the application play the shot `code` as soon as it has started, as a page's "#shot=" link
// does; false when the application plays no shots.
bool playShotFirst(const std::string& code);
