/*
 * Sizes a node to the window and gives it input handlers that do nothing until a subclass
 * overrides them. Only the key handler is wired up here, through a listener tied to this layer in
 * the scene graph.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/EventListener.h"

namespace engine {

Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

void Layer::setKeypadEnabled(bool enabled) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    // The listener may have gone with a clean-up of this layer.
    if (keyListener_ && !keyListener_->isRegistered()) keyListener_ = RefPtr<EventListenerKeyboard>();
    // A listener dropped just above counts as disabled, so enabling again after a clean-up builds
    // a new one, while repeated calls with the same value register nothing twice.
    if (enabled == static_cast<bool>(keyListener_)) return;
    if (enabled) {
        keyListener_ = EventListenerKeyboard::create();
        keyListener_->onKeyReleased = [this](KeyCode code, Event* event) { onKeyReleased(code, event); };
        dispatcher.addEventListenerWithSceneGraphPriority(keyListener_.get(), this);
    } else {
        dispatcher.removeEventListener(keyListener_.get());
        keyListener_ = RefPtr<EventListenerKeyboard>();
    }
}

}  // namespace engine
