// The stage scene for a stage number: the class is picked by its tens digit, 1..6 for the stage
// groups and 7 for the coming-soon scene past the last stage.
// Required for: the stage page, the start scene's pre-build, the stage scene's "next".
#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

// A new scene (autoreleased) for stage number N, or nullptr when N / 10 is not 1..7.
engine::Scene* createStageGroupScene(int stageNumber);

struct ReplayShot;
enum class AfterReplay : std::uint8_t;
// A stage scene that plays `shot` by itself and then leaves to the stage list, or nullptr when its
// stage is no stage of a group. The caller has checked the shot against the stage's layout
// (layoutChecksum).
engine::Scene* createReplayScene(const ReplayShot& shot);
// The same, leaving as `after` says.
engine::Scene* createReplayScene(const ReplayShot& shot, AfterReplay after);
