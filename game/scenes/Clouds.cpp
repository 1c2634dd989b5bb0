/*
 * Moves cloud sprites across the window one trip at a time. driftCloud runs a single move and then
 * the caller's callback; a cloud keeps circling only if that callback calls wrapCloud again.
 */
#include "game/scenes/Clouds.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

#include <utility>

engine::Sprite* addCloud(engine::Node* parent, const char* picture, engine::Vec2 at, float sx, float sy, int tag) {
    auto* cloud = engine::Sprite::create(picture);
    cloud->setPosition(at);
    cloud->setScale(sx, sy);
    cloud->setTag(tag);
    parent->addChild(cloud, 0);
    return cloud;
}

void driftCloud(engine::Node* cloud, float seconds, engine::Vec2 end, std::function<void()> arrived) {
    cloud->runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, end), engine::CallFunc::create(std::move(arrived))}));
}

void wrapCloud(engine::Node* cloud, float winWidth, float sx, float row, float seconds,
               std::function<void()> arrived) {
    // Sprites are placed by their centre, so half the scaled width hides one fully: 400 wide at sx
    // 0.5 gives 100, a trip from winWidth + 100 to -100.
    const float halfWidth = (cloud->getContentSize().width * sx) / 2;
    cloud->setPosition(winWidth + halfWidth, row);
    driftCloud(cloud, seconds, engine::Vec2(-halfWidth, row), std::move(arrived));
}
