// The root of what is on screen; the director runs one scene at a time.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // Content size = the director's window size.
    bool init() override;
};

}  // namespace engine
