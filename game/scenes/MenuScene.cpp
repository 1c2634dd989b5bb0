/*
 * Builds the menu layer and routes its taps, popup messages and key releases. init runs initData
 * first, because the building steps need the window size, the scale and the store it sets. A popup
 * is a child scene tracked in openedPopup: the menu observes a channel, adds the popup, and closes
 * it when a message arrives there. The clouds keep themselves going, each arrival starting the
 * next trip.
 */
#include "game/scenes/MenuScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/layout/LayoutFile.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/audio/AudioManager.h"
#include "game/bridge/JNI_Source.h"
#include "game/display/DesignCanvas.h"
#include "game/popups/Pop_board.h"
#include "game/popups/Pop_intro.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/audio/SoundSwitch.h"
#include "game/scenes/Clouds.h"
#include "game/scenes/StageOffer.h"
#include "game/scenes/StageScene.h"
#include "game/progress/SavedProgress.h"

#include <vector>

namespace {

// The values from kPlay to kExit are also indexes into `pictures` in initMenu, so the two orders
// must change together.
enum MenuTag { kPlay = 0, kBoard = 1, kIntro = 2, kExit = 3, kSound = 4 };

constexpr float kCloudWrapTime = 20.0f;

}  // namespace

engine::Scene* MenuScene::createScene() {
    auto* scene = engine::Scene::create();
    scene->addChild(MenuScene::create());
    return scene;
}

MenuScene* MenuScene::create() { return engine::makeAutoreleased<MenuScene>(); }

engine::Scene* MenuScene::createSceneOffering(int stage) {
    auto* scene = engine::Scene::create();
    MenuScene* menu = MenuScene::create();
    scene->addChild(menu);
    // The offer reads the store, which initData sets, so it can only come after the menu has been
    // created.
    menu->offerStage(stage);
    return scene;
}

void MenuScene::offerStage(int stage) {
    // Read after the first-run set-up, so a new player's stage 1-1 counts as open.
    const bool unlocked = stage <= SavedProgress::challengeStage(*store);
    // With saved progress at stage 12, an offer of 12 is open and one of 13 is locked. At z 20 it
    // lies above the sound switch, which is at 10.
    addChild(StageOffer::create(stage, unlocked, [this] { openStageList(); }), 20);
}

void MenuScene::openStageList() {
    AudioManager::getAudioInstance()->playSoundEffect("sound/button_main.wav");
    auto& director = engine::Director::getInstance();
    // No tap or key may reach the menu while the fade runs.
    director.getEventDispatcher().removeAllEventListeners();
    // The popup observers go as well, so a message posted during the fade does not reach doIntro
    // or doBoard.
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    director.replaceScene(engine::TransitionFade::create(1.0f, StageScene::createScene()));
}

// The observers capture a bare `this`; one left registered would call into a destroyed menu.
MenuScene::~MenuScene() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

bool MenuScene::init() {
    if (!engine::Layer::init()) return false;
    initData();
    initScreen();
    initMenu();
    auto* audio = AudioManager::getAudioInstance();
    // The switch is read after initData, which turns sound on for a new player, and is handed over
    // before the music is asked for.
    audio->setisSoundOn(store->getBool(ProgressKey::sound));
    audio->playMusic("sound/background_main.mp3");
    return true;
}

void MenuScene::initData() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    winWidth = win.width;
    winHeight = win.height;
    engine::log("winSize.x = %f, wisSize.y = %f", winWidth, winHeight);
    std::tie(sx, sy) = DesignCanvas::scaleTo(win);
    store = &engine::KeyValueStore::getInstance();
    setKeypadEnabled(true);

    // Stage 0 stands for a store without progress, since play begins at stage 10. Writing 10 here
    // also keeps this block from running at the next launch.
    if (SavedProgress::challengeStage(*store) == 0) {
        store->setInteger(ProgressKey::challenge_stage, 10);
        store->setInteger(ProgressKey::ball, 0);
        store->setBool(ProgressKey::sound, true);
        for (int threshold : ProgressKey::missionThresholds) store->setBool(ProgressKey::mission(threshold), false);
        store->flush();
        // The wait is as long as the title's two-second drop, so the intro does not open over it.
        scheduleOnce([this](float dt) { init_intro(dt); }, 2.0f, "init_intro");
    }
}

void MenuScene::initScreen() {
    const float W = winWidth;
    const float H = winHeight;

    auto* background = engine::Sprite::create("menu/background.png");
    background->setPosition(W / 2, H / 2);
    background->setScale(sx, sy);
    addChild(background, 0);

    struct CloudStart {
        const char* picture;
        float x, y, firstTrip;
    };
    // The clouds start part of the way across, so their first trips are shorter than the full
    // kCloudWrapTime. For a window 288 wide, W / 1.125 puts the second cloud at x = 256.
    const CloudStart clouds[] = {
        {"menu/cloud_0.png", W / 3.5910225f, H / 1.0833685f, 7.0f},
        {"menu/cloud_1.png", W / 1.125f, H / 1.2864321f, 16.0f},
        {"menu/cloud_2.png", W / 1.9277109f, H / 1.7827299f, 10.2f},
    };
    for (int tag = 0; tag < 3; ++tag) {
        const CloudStart& c = clouds[tag];
        engine::Sprite* cloud = addCloud(this, c.picture, engine::Vec2(c.x, c.y), sx, sy, tag);
        // Positions are those of the picture's centre, so half the scaled width past the edge just
        // hides it: 100 wide at sx 1.5 ends at x = -75.
        const float offLeft = -(cloud->getContentSize().width * sx) / 2;
        // The tag given above is what cloud_setposition later uses to find this cloud's row again.
        driftCloud(cloud, c.firstTrip, engine::Vec2(offLeft, c.y), [this, cloud] { cloud_setposition(cloud); });
    }

    const struct {
        const char* file;
        float x, y;
    } characters[] = {
        {"menu/ball_woman.csb", W / 5, H / 1.6f},
        {"menu/ball_man.csb", W / 1.22f, H / 2.82f},
    };
    for (const auto& c : characters) {
        engine::Node* character = engine::LayoutFile::createNode(c.file);
        character->setPosition(c.x, c.y);
        character->setScale(sx, sy);
        addChild(character, 0);
        auto* timeline = engine::LayoutFile::createTimeline(c.file);
        character->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }

    auto* title = engine::Sprite::create("menu/name.png");
    title->setPosition(W / 2, H + title->getContentSize().height / 2);
    title->setScale(sx, sy);
    addChild(title, 0);
    // The title starts with its centre beyond the top edge; the elastic easing carries it past H /
    // 1.17 and lets it swing back to rest there.
    title->runAction(engine::EaseElasticOut::create(
        engine::MoveTo::create(2.0f, engine::Vec2(W / 2, H / 1.17f))));
}

void MenuScene::initMenu() {
    const float W = winWidth;
    const float H = winHeight;
    auto callback = [this](engine::Ref* sender) { menuCallback(sender); };

    const struct {
        const char* normal;
        const char* pressed;
    } pictures[] = {
        {"menu/play_0.png", "menu/play_1.png"},
        {"menu/option_0.png", "menu/option_1.png"},
        {"menu/about_0.png", "menu/about_1.png"},
        {"menu/exit_0.png", "menu/exit_1.png"},
    };
    std::vector<engine::MenuItem*> items;
    for (int tag = kPlay; tag <= kExit; ++tag) {
        auto* item = engine::MenuItemImage::create(pictures[tag].normal, pictures[tag].pressed, callback);
        item->setScale(sx, sy);
        item->setTag(tag);
        items.push_back(item);
    }
    auto* menu = engine::Menu::create(items);
    menu->alignItemsVertically();
    menu->setPosition(W / 3, H / 3.7f);
    addChild(menu, 0);

    // The toggle shows its first item, so the current state goes first.
    auto* on = engine::MenuItemImage::create("menu/soundon.png", "menu/soundon.png", nullptr);
    // The two pictures carry no callback of their own; the toggle holds it, and its tag is the one
    // menuCallback sees.
    auto* off = engine::MenuItemImage::create("menu/soundoff.png", "menu/soundoff.png", nullptr);
    const bool soundOn = store->getBool(ProgressKey::sound);
    auto* toggle = soundOn ? engine::MenuItemToggle::createWithCallback(callback, {on, off})
                           : engine::MenuItemToggle::createWithCallback(callback, {off, on});
    toggle->setTag(kSound);
    toggle->setScale(sx, sy);
    auto* soundMenu = engine::Menu::create({toggle});
    soundMenu->setPosition(W / 1.1f, H / 1.05f);
    addChild(soundMenu, 10);
}

void MenuScene::menuCallback(engine::Ref* sender) {
    auto* audio = AudioManager::getAudioInstance();
    // The cast relies on the sender being a node: initMenu gives this callback only to menu items,
    // each with a MenuTag.
    switch (static_cast<engine::Node*>(sender)->getTag()) {
    case kPlay:
        openStageList();
        break;
    case kBoard:
        closePopup();
        // The observer is registered before the popup is created, so that even an early message
        // from it is heard.
        engine::NotificationCenter::getInstance().addObserver(
            this, [this](engine::Ref* payload) { doBoard(payload); }, Channel::board);
        openPopup(Pop_board::createScene());
        break;
    case kIntro:
        init_intro(0);
        break;
    case kExit:
        audio->playSoundEffect("sound/button_main.wav");
        JNI_Source::Exit();
        break;
    case kSound:
        toggleSoundSwitch("sound/background_main.mp3");
        break;
    default:
        break;
    }
}

// Sends a cloud round again from the right edge and names itself as the next arrival, which makes
// the drift endless. The divisors repeat the heights in initScreen; if only one place changes, a
// cloud jumps to another row after its first trip. A tag outside 0 to 2 ends the cycle.
void MenuScene::cloud_setposition(engine::Node* cloud) {
    float row = 0;
    switch (cloud->getTag()) {
    case 0: row = winHeight / 1.0833685f; break;
    case 1: row = winHeight / 1.2864321f; break;
    case 2: row = winHeight / 1.7827299f; break;
    default: return;
    }
    wrapCloud(cloud, winWidth, sx, row, kCloudWrapTime, [this, cloud] { cloud_setposition(cloud); });
}

void MenuScene::init_intro(float) {
    closePopup();
    engine::NotificationCenter::getInstance().addObserver(
        this, [this](engine::Ref* payload) { doIntro(payload); }, Channel::intro);
    openPopup(Pop_intro::createScene());
}

// Any message on the channel closes the popup, but only CloseCode::Close also ends the listening.
// doBoard follows the same rule.
void MenuScene::doIntro(engine::Ref* payload) {
    closePopup();
    if (engine::RefString::intValueOf(payload) == CloseCode::Close) {
        engine::NotificationCenter::getInstance().removeObserver(this, Channel::intro);
    }
}

void MenuScene::doBoard(engine::Ref* payload) {
    closePopup();
    if (engine::RefString::intValueOf(payload) == CloseCode::Close) {
        engine::NotificationCenter::getInstance().removeObserver(this, Channel::board);
    }
}

// The key is not looked at: whichever is released takes away one layer, first the offer, then the
// popup, and with neither there it leaves the game.
void MenuScene::onKeyReleased(engine::KeyCode, engine::Event*) {
    // The offer lies over everything else on the menu.
    if (engine::Node* offer = getChildByName("stage_offer")) {
        offer->removeFromParent();
        return;
    }
    if (openedPopup) {
        closePopup();
        // A popup closed from here has not sent its Close message, so the observer that waits for
        // it is removed by hand.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        return;
    }
    JNI_Source::Exit();
}

// Does nothing when no popup is open, so callers need not check. The pointer is cleared because it
// must not be used once the child is removed.
void MenuScene::closePopup() {
    if (!openedPopup) return;
    removeChild(openedPopup, true);
    openedPopup = nullptr;
}

// Call closePopup first: openedPopup holds one scene, and an earlier one would stay on the menu
// with nothing left to close it. At z 0 the popup lies below the sound switch.
void MenuScene::openPopup(engine::Scene* popup) {
    openedPopup = popup;
    addChild(popup, 0);
}
