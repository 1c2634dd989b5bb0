// One line of news over whatever a scene shows (a refused shot, say): a dark band with the text in
// the game's font, gone after a few seconds. It takes no touches.
// Required for: engine colour layers, labels and actions.
#pragma once

#include <string>

namespace engine {
class Node;
}

// Adds the notice to `scene` (on top of its children); it removes itself.
void showNotice(engine::Node* scene, const std::string& text);
