// The application the scenario runner plays.
#pragma once

#include "engine/director/Application.h"

#include <memory>

std::unique_ptr<engine::Application> makeScenarioApplication();
