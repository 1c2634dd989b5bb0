/*
 * Builds the common body of the popups: a colour layer fitted to the window, on which helpers
 * place pictures, buttons, labels and layouts given in design points. initFrame has to succeed
 * first, since it fills the folder, the window size and the two scales that the helpers read.
 * Content can go into a container that popIn or dropIn animates, while the touch listener stays on
 * the frame. Button presses arrive at menuCallback, which the derived class supplies.
 */
#include "game/popups/PopupFrame.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutFile.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/display/DesignCanvas.h"
#include "game/popups/BallChangeLabel.h"

#include <string>

using engine::Vec2;

engine::Scene* PopupFrame::wrapInScene(PopupFrame* popup) {
    if (!popup) return nullptr;
    auto* scene = engine::Scene::create();
    scene->addChild(popup);
    return scene;
}

bool PopupFrame::initFrame(const char* popupName, engine::Color4B color) {
    spec_ = findPopupSpec(popupName);
    // For an unknown class nothing below runs: the scales stay 0 and no touch listener is
    // registered, so the caller must give up on false.
    if (!spec_) {
        engine::log("POPUP: %s has no row in game/popups/PopupSpecs.h; it is not shown", popupName);
        return false;
    }
    folder_ = spec_->folder();
    if (!ColorLayer::init(color)) return false;
    win_size = engine::Director::getInstance().getWinSize();
    std::tie(sx, sy) = DesignCanvas::scaleTo(win_size);
    swallowWindowTouches();
    return true;
}

// The base button moves and shrinks with the entrances, so the frame itself holds the window:
// drawn before its children, it hears only the touches that every button of the popup missed.
void PopupFrame::swallowWindowTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        for (const engine::Node* node = this; node; node = node->getParent()) {
            if (!node->isVisible()) return false;  // hidden, like its menus
        }
        // Tested against the window's rectangle rather than the frame's own box, so the scaling in
        // growDown does not change which touches are held.
        return engine::Rect(0.0f, 0.0f, win_size.width, win_size.height).containsPoint(touch->getLocation());
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

Vec2 PopupFrame::at(float designX, float designY) const {
    // Each axis has its own scale: with sx 0.75 and sy 0.5 the canvas centre (720, 1280) lands on
    // (540, 640).
    return Vec2(designX * sx, designY * sy);
}

void PopupFrame::addDimming(std::uint8_t alpha) {
    addChild(engine::ColorLayer::create(engine::Color4B{0, 0, 0, alpha}, win_size.width, win_size.height));
}

engine::Node* PopupFrame::addContainer() {
    auto* container = engine::Layer::create();
    addChild(container);
    return container;
}

PopupFrame::Card PopupFrame::addCard(std::uint8_t dimming, int baseTag) {
    // The dimming hangs on the frame, not in the container, so popIn and dropIn leave it covering
    // the whole window. The base button enters the container before the background and any later
    // button, which keeps it beneath them.
    addDimming(dimming);
    engine::Node* container = addContainer();
    addBaseButton(container, baseTag);
    return {container, addPicture(container, "background.png", Vec2(720.0f, 1280.0f))};
}

engine::MenuItem* PopupFrame::makeButton(const std::string& stem, int tag) {
    // The callback holds a bare pointer to the popup, so the button must not outlive it.
    auto* button = engine::MenuItemImage::create(folder_ + stem + "_0.png", folder_ + stem + "_1.png",
                                                 [this](engine::Ref* sender) { menuCallback(sender); });
    button->setScale(sx, sy);
    button->setTag(tag);
    return button;
}

engine::Menu* PopupFrame::addButton(engine::Node* parent, engine::MenuItem* button, Vec2 designPoint, int z) {
    auto* menu = engine::Menu::create({button});
    // The menu carries the position and the button stays at the menu's origin: to shift a button
    // later, move its menu.
    menu->setPosition(at(designPoint.x, designPoint.y));
    parent->addChild(menu, z);
    return menu;
}

void PopupFrame::addBaseButton(engine::Node* parent, int tag) {
    addButton(parent, makeButton("base", tag), Vec2(720.0f, 1280.0f));
}

engine::Sprite* PopupFrame::addPicture(engine::Node* parent, const std::string& file, Vec2 designPoint, int z) {
    auto* picture = engine::Sprite::create(folder_ + file);
    picture->setPosition(at(designPoint.x, designPoint.y));
    picture->setScale(sx, sy);
    parent->addChild(picture, z);
    return picture;
}

engine::Node* PopupFrame::playLayout(engine::Node* parent, const std::string& file, Vec2 designPoint, float scale,
                                     int z) {
    const std::string path = folder_ + file;
    auto* node = engine::LayoutFile::createNode(path);
    node->setPosition(at(designPoint.x, designPoint.y));
    node->setScale(scale * sx, scale * sy);
    parent->addChild(node, z);
    playTimeline(node, path);
    return node;
}

void PopupFrame::playTimeline(engine::Node* node, const std::string& path) {
    auto* timeline = engine::LayoutFile::createTimeline(path);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

engine::Label* PopupFrame::addAmountLabel(engine::Node* parent, Vec2 designPoint, float scale, engine::Color3B color,
                                          int amount) {
    // The text given here is a placeholder that setString replaces with the decimal amount before
    // the label joins its parent.
    auto* label = engine::Label::createWithBMFont("fonts/basic.fnt", "ballamount_value");
    label->setAlignment(engine::TextAlignment::Center);
    label->setPosition(at(designPoint.x, designPoint.y));
    label->setScale(scale * sx, scale * sy);
    label->setColor(color);
    label->setString(std::to_string(amount));
    parent->addChild(label);
    return label;
}

// Layers scale about their anchor; the centre keeps the card in place while it grows or shrinks.
static void scaleAboutCentre(engine::Node* node, engine::Size window) {
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(window.width / 2.0f, window.height / 2.0f);
}

void PopupFrame::popIn(engine::Node* container) {
    scaleAboutCentre(container, win_size);
    container->setScale(0.5f);
    container->runAction(engine::ScaleTo::create(0.1f, 1.0f));
}

void PopupFrame::dropIn(engine::Node* container) {
    // Starts 1280 design units, half the canvas height, away from the resting place and springs
    // back to (0, 0). popIn instead sets the container's position to the window's centre, so use
    // one entrance or the other on a container.
    container->setPosition(at(0.0f, 1280.0f));
    container->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(1.0f, Vec2(0.0f, 0.0f)), 0.3f));
}

void PopupFrame::growDown() {
    scaleAboutCentre(this, win_size);
    // Scales the frame itself, dimming included. Shrinking from 1.4 to 1 keeps it at least as
    // large as the window, so no uncovered edge shows on the way.
    setScale(1.4f);
    runAction(engine::ScaleTo::create(0.5f, 1.0f));
}

void PopupFrame::showBallChange(char sign, int amount) {
    showBallChangeLabel(this, sx, sy, sign, amount);
}

void PopupFrame::playSound(const char* path) {
    AudioManager::getAudioInstance()->playSoundEffect(path);
}
