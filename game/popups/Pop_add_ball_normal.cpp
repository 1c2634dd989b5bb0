/*
 * Differs from the other add-ball offer only in the name and channel passed to initOffer, which
 * keeps the two hosts' answers apart.
 */
#include "game/popups/Pop_add_ball_normal.h"

#include "engine/scene/Scene.h"
#include "game/progress/Channels.h"

Pop_add_ball_normal* Pop_add_ball_normal::create() {
    return engine::makeAutoreleased<Pop_add_ball_normal>();
}

engine::Scene* Pop_add_ball_normal::createScene() {
    return wrapInScene(create());
}

bool Pop_add_ball_normal::init() {
    return initOffer("Pop_add_ball_normal", Channel::addball_normal);
}
