// A shot to play as soon as the game has started: a replay code (the desktop's command line, a
// page's "#shot=" link) or the bytes of a replay file (its first stage's shot). The start scene
// plays it instead of opening the main menu, and the main menu follows it; a shot that cannot be
// played opens the menu with one notice saying why. A shot plays whatever the saved game holds and changes none of it (a locked
// stage stays locked).
// Required for: the replay code and file, the stage scenes, the notice.
#pragma once

#include <string>
#include <string_view>

namespace engine {
class Scene;
}

struct ReplayShot;

void setOpeningReplay(std::string text);
bool hasOpeningReplay();

// The shot in `text` (a code, or a replay file) into `shot`, checked against the stage as it is
// now: empty when it plays, else why not, in words a player reads.
std::string readShot(std::string_view text, ReplayShot& shot);

// The start scene's way on: the opening replay's scene, or the main menu (with the notice when
// the replay was refused). Forgets the opening replay.
engine::Scene* sceneAfterStart();
