// A full-window node that scenes and popups are built from, with overridable input handlers.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Event.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    // Content size = the director's window size.
    bool init() override;

    // Handlers a subclass may bind its own touch listener to.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyReleased(KeyCode code, Event* event);

    // Registers (or removes) a key listener that calls onKeyReleased.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keyListener_ && keyListener_->isRegistered(); }

private:
    RefPtr<EventListenerKeyboard> keyListener_;
};

}  // namespace engine
