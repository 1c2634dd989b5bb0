/*
 * Supplies the base class AddBallOffer with a name and the channel its answers go out on; layout
 * and button handling are inherited.
 */
#include "game/popups/Pop_add_ball.h"

#include "engine/scene/Scene.h"
#include "game/progress/Channels.h"

Pop_add_ball* Pop_add_ball::create() {
    return engine::makeAutoreleased<Pop_add_ball>();
}

engine::Scene* Pop_add_ball::createScene() {
    return wrapInScene(create());
}

bool Pop_add_ball::init() {
    return initOffer("Pop_add_ball", Channel::addball);
}
