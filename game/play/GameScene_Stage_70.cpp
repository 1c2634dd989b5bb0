/*
 * Shows a still screen whose title and button slide in from near the top edge, and whose button
 * fades over to the stage list. init() has to call init_condition() before anything else is built,
 * because the background, title and menu are all placed and scaled from the window size and
 * factors it stores. A press runs menuCallback(), which shuts this layer down through exit() and
 * then replaces the scene.
 */
#include "game/play/GameScene_Stage_70.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/NotificationCenter.h"
#include "game/display/DesignCanvas.h"
#include "game/play/StageExits.h"

GameScene_Stage_70* GameScene_Stage_70::create() { return engine::makeAutoreleased<GameScene_Stage_70>(); }

engine::Scene* GameScene_Stage_70::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // If create() gives null, the scene is still returned, just without a layer.
    if (GameScene_Stage_70* layer = create()) scene->addChild(layer, 0);
    return scene;
}

GameScene_Stage_70::~GameScene_Stage_70() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

bool GameScene_Stage_70::init() {
    if (!engine::Layer::init()) return false;
    init_condition();
    const float w = win_size.width;
    const float h = win_size.height;

    engine::Sprite* background = engine::Sprite::create("game/soon_background.png");
    background->setPosition(w / 2, h / 2);
    background->setScale(sx, sy);
    addChild(background);

    engine::Sprite* title = engine::Sprite::create("game/soon.png");
    title->setScale(sx, sy);
    // In a window 1280 high the title starts at about 1190 and settles at 640, the middle.
    title->setPosition(w / 2, h / 1.0756303f);
    addChild(title);
    title->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(1.0f, {w / 2, h / 2})));

    init_Menu();
    return true;
}

void GameScene_Stage_70::init_condition() {
    win_size = engine::Director::getInstance().getWinSize();
    std::tie(sx, sy) = DesignCanvas::scaleTo(win_size);
    setKeypadEnabled(true);
}

void GameScene_Stage_70::init_Menu() {
    const float w = win_size.width;
    const float h = win_size.height;
    auto* button = engine::MenuItemImage::create("game/soon_stage_0.png", "game/soon_stage_1.png",
                                                 [this](engine::Ref* sender) { menuCallback(sender); });
    button->setScale(sx, sy);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(w / 2, h / 1.0756303f);
    addChild(menu);
    // From the title's starting height down to about 340 of 1280, taking twice as long, so the
    // button settles after the title.
    menu->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(2.0f, {w / 2, h / 3.764706f})));
}

void GameScene_Stage_70::menuCallback(engine::Ref*) {
    // Comes before the replacement because this layer lives on through the one-second fade.
    exit();
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, stage_exits::createStageList()));
}

void GameScene_Stage_70::exit() {
    unscheduleAllCallbacks();
    engine::Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
}

void GameScene_Stage_70::onKeyReleased(engine::KeyCode, engine::Event*) {}
