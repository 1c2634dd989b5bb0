/*
 * Places a frame and two buttons around an animated layout and starts its timeline. The loaded
 * node is kept in intro_node because review plays the same node again instead of loading another.
 * Skip is the only press that posts; review stays inside the popup.
 */
#include "game/popups/Pop_intro.h"

#include "engine/layout/LayoutFile.h"
#include "engine/scene/Scene.h"
#include "game/progress/Channels.h"

#include <string>

namespace {
// Names both the layout to load and the timeline to play, so the animation always matches the
// node's parts.
const char* const kIntro = "intro_1.csb";
}  // namespace

Pop_intro* Pop_intro::create() {
    return engine::makeAutoreleased<Pop_intro>();
}

engine::Scene* Pop_intro::createScene() {
    return wrapInScene(create());
}

bool Pop_intro::init() {
    // Its own olive tint is the dimming over the menu.
    if (!initFrame("Pop_intro", engine::Color4B{50, 50, 0, 125})) return false;
    addPicture(this, "outline.png", {720.0f, 1280.0f});
    addPicture(this, "top_name.png", {720.0f, 2310.0f});
    addBaseButton(this, TagBase);
    addButton(this, makeButton("skip", TagSkip), {1140.0f, 2110.0f}, 1);
    addButton(this, makeButton("review", TagReview), {380.0f, 2110.0f}, 1);

    intro_node = engine::LayoutFile::createNode(folder() + kIntro);
    intro_node->setPosition(at(720.0f, 1280.0f));
    intro_node->setScale(sx, sy);
    addChild(intro_node);
    intro_start();
    return true;
}

void Pop_intro::intro_start() {
    // The node is null until init has loaded it, so an earlier call does nothing.
    if (!intro_node) return;
    // A replay replaces the running animation instead of playing a second copy over it.
    intro_node->stopAllActions();
    // The timeline runs on intro_node itself, which is why stopping that node's actions is enough
    // to end the previous run.
    playTimeline(intro_node, folder() + kIntro);
}

void Pop_intro::menuCallback(engine::Ref* sender) {
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case TagSkip:
            playSound("sound/button_normal.wav");
            post(Channel::intro, CloseCode::Close);
            break;
        case TagReview:
            intro_start();
            break;
        default:
            break;
    }
}
