// Loads layout files (docs/layout-files.md): a node tree and its timeline.
// Required for: the game's animated characters and effects.
//
// A file is read and checked once per asset root and path; a missing or rejected file is reported once and gives
// an empty node of zero size and a timeline that does nothing.
#pragma once

#include <string>

#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

namespace engine {

class LayoutFile {
public:
    // Autoreleased, like every create().
    static Node* createNode(const std::string& path);
    static Timeline* createTimeline(const std::string& path);
    // Forgets every file read (tests switch asset folders).
    static void clearCache();
};

}  // namespace engine
