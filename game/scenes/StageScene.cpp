/*
 * Builds the stage list once in init, then reacts to buttons, keys and notifications. The arrows
 * change the page number, and from it the nested button page, the page label and the arrow states
 * are renewed. Writing the star total also pays a mission and schedules either its popup or the
 * daily gift, so the reward popups follow one another through that one method. Popups made here
 * and by the offer exchange share a single slot, and their answers come back over notification
 * channels.
 */
#include "game/scenes/StageScene.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/layout/LayoutFile.h"
#include "engine/menu/Menu.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/display/DesignCanvas.h"
#include "game/popups/Pop_mission.h"
#include "game/popups/Pop_todayball.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/Rewards.h"
#include "game/audio/SoundSwitch.h"
#include "game/scenes/Clouds.h"
#include "game/scenes/StagePage.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StageScene_Label.h"
#include "game/play/TopBarCounter.h"
#include "game/progress/SavedProgress.h"

#include <algorithm>
#include <cstdio>

namespace {

// The arrows find the current button page by this tag, so no other direct child may use it; the
// clouds take 5 to 9.
constexpr int kPageTag = 10;
constexpr int kMissionReward = 10;
constexpr int kDailyGift = 10;
constexpr float kSlideTime = 1.5f;

// The elastic ease swings past the end point before settling there.
engine::Action* slide(engine::Vec2 end) {
    return engine::EaseElasticOut::create(engine::MoveTo::create(kSlideTime, end));
}

}  // namespace

engine::Scene* StageScene::createScene() {
    auto* scene = engine::Scene::create();
    scene->addChild(StageScene::create());
    return scene;
}

StageScene* StageScene::create() { return engine::makeAutoreleased<StageScene>(); }

// The registered handlers hold a bare pointer to this scene, so they must be gone before it is.
StageScene::~StageScene() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    engine::log("~StageScene() call");
}

bool StageScene::init() {
    if (!engine::Layer::init()) return false;
    audio = AudioManager::getAudioInstance();
    audio->playMusic("sound/background_stage.mp3");
    // This comes before the other building steps because they read the window size, the scale and
    // the store that it sets.
    initData();
    init_background();
    init_cloud();
    init_stagename_movebtn();
    init_stage_select();
    init_stage_label();
    // The arrow states need both the arrows and the page number, so they are set after the steps
    // that make them.
    set_LeftBtnEneabled();
    set_RightBtnEneabled();
    observe(Channel::send_ball, &StageScene::delegate_stage);
    init_backbtn();
    init_ballamountbtn();
    init_soundbtn();
    init_top_label();
    return true;
}

void StageScene::initData() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    winWidth = win.width;
    winHeight = win.height;
    std::tie(sx, sy) = DesignCanvas::scaleTo(win);
    store = &engine::KeyValueStore::getInstance();
    setKeypadEnabled(true);
}

void StageScene::init_background() {
    auto* background = engine::Sprite::create("stage/background.png");
    background->setPosition(winWidth / 2, winHeight / 2);
    background->setScale(sx, sy);
    addChild(background, 0);

    engine::Node* banner = engine::LayoutFile::createNode("stage/bottom_name.csb");
    banner->setPosition(winWidth / 3.5f, winHeight / 14);
    banner->setScale(sx, sy);
    addChild(banner, 1);
    auto* timeline = engine::LayoutFile::createTimeline("stage/bottom_name.csb");
    banner->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
}

void StageScene::init_cloud() {
    const float W = winWidth;
    const float H = winHeight;
    const struct {
        const char* picture;
        float x, y;
        bool wholeWidth;  // the third cloud's first trip goes a whole width past the edge
        float firstTrip;
    } clouds[] = {
        {"stage/cloud_0.png", W / 1.4285715f, H / 1.1130434f, false, 18.0f},
        {"stage/cloud_1.png", W / 3.7894738f, H / 1.497076f, false, 6.0f},
        {"stage/cloud_2.png", W / 1.324747f, H / 1.9233658f, true, 18.5f},
        {"stage/cloud_3.png", W / 1.8997362f, H / 3.137255f, false, 13.0f},
        {"stage/cloud_4.png", W / 1.7603912f, H / 9.846154f, false, 15.0f},
    };
    // Tags run from 5 to 9 in table order; cloud_setposition tells the clouds apart by them.
    int tag = 5;
    for (const auto& c : clouds) {
        engine::Sprite* cloud = addCloud(this, c.picture, engine::Vec2(c.x, c.y), sx, sy, tag++);
        const float width = cloud->getContentSize().width * sx;
        const float endX = c.wholeWidth ? -width : -width / 2;
        // When the first trip ends, cloud_setposition takes over and names itself as the next
        // callback, so the cloud keeps drifting for as long as the scene runs its actions.
        driftCloud(cloud, c.firstTrip, engine::Vec2(endX, c.y), [this, cloud] { cloud_setposition(cloud); });
    }
}

// Starts the next trip of a cloud that has left the screen. The rows are not all those of the
// first trip: tag 7 moves from H / 1.92 to H / 9.85, tag 8 from H / 3.14 to H / 1.92, and tag 9
// from H / 9.85 to H / 3.14. These three swap places, so no two clouds share a row. Tags 5 and 6
// keep theirs.
void StageScene::cloud_setposition(engine::Node* cloud) {
    const float H = winHeight;
    float row = 0;
    float wrapTime = 0;
    switch (cloud->getTag()) {
    case 5: row = H / 1.1130434f; wrapTime = 19.0f; break;
    case 6: row = H / 1.497076f; wrapTime = 20.0f; break;
    case 7: row = H / 9.846154f; wrapTime = 20.0f; break;
    case 8: row = H / 1.9233658f; wrapTime = 18.0f; break;
    case 9: row = H / 3.137255f; wrapTime = 19.0f; break;
    // A node with another tag gets no new trip, so a cloud added to the table needs a case here as
    // well.
    default: return;
    }
    wrapCloud(cloud, winWidth, sx, row, wrapTime, [this, cloud] { cloud_setposition(cloud); });
}

void StageScene::init_stagename_movebtn() {
    const float W = winWidth;
    const float H = winHeight;

    auto* title = engine::Sprite::create("stage/stage.png");
    // Title and arrows start above the top edge and slide down to their places.
    title->setPosition(W / 2.28f, H + title->getContentSize().height);
    title->setScale(sx, sy);
    addChild(title, 0);
    title->runAction(slide(engine::Vec2(W / 2.28f, H / 1.32f)));

    leftArrow = engine::MenuItemImage::create("stage/btn_left_0.png", "stage/btn_left_1.png", "stage/btn_left_2.png",
                                              [this](engine::Ref* sender) { btn_left_Callback(sender); });
    leftArrow->setScale(sx, sy);
    auto* leftMenu = engine::Menu::create({leftArrow});
    leftMenu->setPosition(W / 8.08f, H + leftMenu->getContentSize().height);
    addChild(leftMenu, 0);
    leftMenu->runAction(slide(engine::Vec2(W / 8.08f, H / 1.3f)));

    rightArrow = engine::MenuItemImage::create("stage/btn_right_0.png", "stage/btn_right_1.png",
                                               "stage/btn_right_2.png",
                                               [this](engine::Ref* sender) { btn_right_Callback(sender); });
    rightArrow->setScale(sx, sy);
    auto* rightMenu = engine::Menu::create({rightArrow});
    rightMenu->setPosition(W / 1.14f, H + rightMenu->getContentSize().height);
    addChild(rightMenu, 0);
    rightMenu->runAction(slide(engine::Vec2(W / 1.14f, H / 1.3f)));

    auto* panel = engine::Sprite::create("stage/background_menu.png");
    panel->setPosition(W / 2, H / 2.17f);
    panel->setScale(sx, sy);
    addChild(panel, 0);
}

// The page number must be set before the page is made, because create_stageScene reads it.
void StageScene::init_stage_select() {
    page = stage_page::startPage(SavedProgress::challengeStage(*store));
    addChild(create_stageScene(), 0, kPageTag);
}

engine::Scene* StageScene::create_stageScene() { return StageScene_Label::createScene(page); }

// The old page goes first, so that the tag never belongs to two children and the next lookup finds
// the new page. Callers must already have changed the page number.
bool StageScene::replace_stageScene(engine::Node* oldPage) {
    remove_stageScene(oldPage);
    addChild(create_stageScene(), 100, kPageTag);
    return true;
}

// Accepts null, as when the tag lookup finds no page. The pointer must not be used afterwards,
// since the scene's hold on the page is given up here.
bool StageScene::remove_stageScene(engine::Node* oldPage) {
    if (oldPage) removeChild(oldPage, true);
    return true;
}

// The text given at creation is only a placeholder that set_stage_label overwrites at once; the
// label has to exist before that call.
void StageScene::init_stage_label() {
    pageLabel = engine::Label::createWithBMFont("fonts/color.fnt", "stage_value");
    pageLabel->setPosition(winWidth / 1.4f, winHeight + pageLabel->getContentSize().height);
    addChild(pageLabel, 0);
    pageLabel->runAction(slide(engine::Vec2(winWidth / 1.4f, winHeight / 1.28f)));
    set_stage_label();
}

void StageScene::set_stage_label() {
    std::snprintf(pageText, sizeof pageText, "%d", page);
    pageLabel->setString(pageText);
}

void StageScene::set_LeftBtnEneabled() { leftArrow->setEnabled(stage_page::leftArrowEnabled(page)); }

// The newest stage is read from the store at each call rather than remembered, so the limit
// follows the saved game.
void StageScene::set_RightBtnEneabled() {
    rightArrow->setEnabled(stage_page::rightArrowEnabled(page, SavedProgress::challengeStage(*store)));
}

// Leaving page 1 is refused here as well as by the disabled arrow. The number drops before the
// page is replaced, since the new page, the arrows and the label are all worked out from it.
void StageScene::btn_left_Callback(engine::Ref*) {
    engine::Node* current = getChildByTag(kPageTag);
    if (page <= 1) return;
    audio->playSoundEffect("sound/button_stage.wav");
    --page;
    replace_stageScene(current);
    set_RightBtnEneabled();
    set_LeftBtnEneabled();
    set_stage_label();
}

// The check here only stops at page 7, letting page 6 lead on to it. Holding the player back at a
// locked group is left to the arrow's disabled state: with stage 34 newest, the arrow is off on
// page 3, though this method alone would go on to page 4.
void StageScene::btn_right_Callback(engine::Ref*) {
    engine::Node* current = getChildByTag(kPageTag);
    if (page > stage_page::kLastGroupPage) return;
    audio->playSoundEffect("sound/button_stage.wav");
    ++page;
    replace_stageScene(current);
    set_stage_label();
    set_RightBtnEneabled();
    set_LeftBtnEneabled();
}

void StageScene::init_backbtn() {
    auto* back = engine::MenuItemImage::create("stage/back_0.png", "stage/back_1.png",
                                               [this](engine::Ref* sender) { btn_back_Callback(sender); });
    back->setScale(sx, sy);
    auto* menu = engine::Menu::create({back});
    menu->setPosition(winWidth / 6, winHeight / 1.0622407f);
    addChild(menu, 0);
}

void StageScene::init_ballamountbtn() {
    const float W = winWidth;
    const float H = winHeight;
    auto* panel = engine::Sprite::create("stage/ball_amount_background.png");
    panel->setPosition(W / 1.3090909f, H / 1.0534979f);
    panel->setScale(sx, sy);
    addChild(panel, 0);

    auto* button = engine::MenuItemImage::create("stage/ball_amount_0.png", "stage/ball_amount_1.png",
                                                 [this](engine::Ref* sender) { btn_ballamount_Callback(sender); });
    button->setScale(sx, sy);
    auto* menu = engine::Menu::create({button});
    menu->setPosition(W / 1.1803279f, H / 1.0534979f);
    addChild(menu, 0);

    auto* star = engine::Sprite::create("stage/star.png");
    star->setPosition(W / 2.057143f, H / 1.0534979f);
    star->setScale(sx, sy);
    addChild(star, 0);
}

void StageScene::init_soundbtn() {
    auto callback = [this](engine::Ref* sender) { menuCallback(sender); };
    auto* on = engine::MenuItemImage::create("stage/soundon.png", "stage/soundon.png", nullptr);
    auto* off = engine::MenuItemImage::create("stage/soundoff.png", "stage/soundoff.png", nullptr);
    // The item listed first is the one shown first, so the saved switch decides the order and the
    // picture matches it on entry.
    auto* toggle = store->getBool(ProgressKey::sound) ? engine::MenuItemToggle::createWithCallback(callback, {on, off})
                                                : engine::MenuItemToggle::createWithCallback(callback, {off, on});
    toggle->setScale(sx, sy);
    auto* menu = engine::Menu::create({toggle});
    menu->setPosition(winWidth / 1.0666667f, winHeight / 1.0534979f);
    addChild(menu, 0);
}

void StageScene::init_top_label() {
    // Counts end at their points and grow to the left: the ball count away from its button,
    // the star total away from the slash before the goal.
    ballLabel = engine::Label::createWithBMFont("fonts/basic.fnt", "ball_amount");
    ballLabel->setAnchorPoint({1.0f, 0.5f});
    ballLabel->setPosition(winWidth / 1.2631578f, winHeight / 1.0534979f);
    ballLabel->setScale(1.5f * sx, 1.5f * sy);
    addChild(ballLabel, 0);

    starLabel = engine::Label::createWithBMFont("fonts/basic.fnt", "star_amount");
    starLabel->setAnchorPoint({1.0f, 0.5f});
    starLabel->setPosition(winWidth / 2, winHeight / 1.0556701f);
    starLabel->setScale(1.3f * sx, 1.3f * sy);
    addChild(starLabel, 0);

    // Both labels must exist by now. The ball count is written first, so a mission paid by the
    // second call is not yet in it; the mission popup's refresh answer brings it up to date.
    set_ballamount_label();
    set_staramount_label();
}

// The label is anchored at its right end, so its x position minus the panel's left limit is the
// full width the digits may fill.
void StageScene::set_ballamount_label() {
    std::snprintf(ballText, sizeof ballText, "%d", SavedProgress::balls(*store));
    // The ball panel's room starts at design x 960.
    setCounterText(ballLabel, ballText, 1.5f * sx, 1.5f * sy, ballLabel->getPositionX() - 960.0f * sx);
}

// Shows the star total, settles at most one mission and works out the next goal. For a threshold
// of 60 and a total of 65, the mission is marked paid, the balls are credited and the goal becomes
// 90; run again with 90 unpaid, it stops there and shows 90 without paying. It is called once on
// entry and again after each mission popup is answered with OK.
void StageScene::set_staramount_label() {
    const int total = SavedProgress::starTotal(*store);
    // The star panel's room: from design x 550 (right of its star) for the total; 84 either side
    // of the goal's centre, between the slash and the panel's end.
    setCounterText(starLabel, std::to_string(total), 1.3f * sx, 1.3f * sy, starLabel->getPositionX() - 550.0f * sx);

    // The first unpaid mission decides; at most one is paid per check, its popup brings the next.
    int goal = 180;
    bool missionPaid = false;
    for (int threshold : ProgressKey::missionThresholds) {
        const std::string key = ProgressKey::mission(threshold);
        if (store->getBool(key)) continue;
        if (total >= threshold) {
            // The paid mark is set along with the credit, before the popup is shown, so closing
            // the popup in another way does not pay the mission twice.
            store->setBool(key, true);
            creditBalls(*store, kMissionReward);
            // The next goal is the threshold plus 30, held at 180 so that the last mission does
            // not show 210.
            goal = std::min(threshold + 30, 180);
            missionPaid = true;
        } else {
            goal = threshold;
        }
        break;
    }
    // Only one of the two is scheduled, so a mission popup and the daily gift never compete for
    // the popup slot. The gift gets its turn at the check that finds nothing to pay.
    if (missionPaid) {
        scheduleOnce([this](float dt) { open_pop_start(dt); }, 1.0f, "open_pop_start");
    } else {
        scheduleOnce([this](float dt) { open_todayball(dt); }, 1.0f, "open_todayball");
    }

    // Made on the first call only, because this method runs again after mission popups and would
    // otherwise stack labels.
    if (!goalLabel) {
        goalLabel = engine::Label::createWithBMFont("fonts/basic.fnt", "star_amount");
        goalLabel->setPosition(winWidth / 1.6941177f, winHeight / 1.0556701f);
        addChild(goalLabel, 0);
    }
    setCounterText(goalLabel, std::to_string(goal), 1.3f * sx, 1.3f * sy, 168.0f * sx);
}

// Listening starts before the popup is made, so that no answer from it can be missed.
void StageScene::open_pop_start(float) {
    observe(Channel::mission, &StageScene::doMission);
    showSmallPopup(Pop_mission::createScene());
}

// Gives the daily gift if today's stamp is later than the saved one. A second visit on the same
// day, or a clock set back, ends at the comparison.
void StageScene::open_todayball(float) {
    const int stamp = dayStamp(engine::Platform::localClock().today());
    if (store->getInteger(ProgressKey::time) >= stamp) return;
    // The old values are taken before the credit, because a failed flush has to put both back.
    // Restoring only the balls would use up the day without a gift.
    const int ballsBefore = SavedProgress::balls(*store);
    const int timeBefore = store->getInteger(ProgressKey::time);
    store->setInteger(ProgressKey::time, stamp);
    creditBalls(*store, kDailyGift);
    if (!store->flush()) {
        // A gift that cannot be kept is not shown as given; the next visit offers it again.
        store->setInteger(ProgressKey::ball, ballsBefore);
        store->setInteger(ProgressKey::time, timeBefore);
        return;
    }
    observe(Channel::todayball, &StageScene::doTodayball);
    showSmallPopup(Pop_todayball::createScene());
}

void StageScene::btn_back_Callback(engine::Ref*) {
    audio->playSoundEffect("sound/button_back.wav");
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, MenuScene::createScene()));
}

// The ball button and a stage button pressed without a ball open the same exchange on different
// channels.
void StageScene::btn_ballamount_Callback(engine::Ref*) { offer.open(Channel::addball_normal); }

void StageScene::menuCallback(engine::Ref*) { toggleSoundSwitch("sound/background_stage.mp3"); }

// Receives what a button page posts on send_ball. The page cannot open the offer itself, because
// the popup slot belongs to this scene.
void StageScene::delegate_stage(engine::Ref* payload) {
    if (engine::RefString::intValueOf(payload) != StageButtonCode::OfferBalls) return;
    offer.open(Channel::addball);
}

void StageScene::doTodayball(engine::Ref* payload) { answerRewardPopup(Channel::todayball, payload); }

// Checks the missions again only after OK has closed the popup, which leaves the slot free for the
// next reward.
void StageScene::doMission(engine::Ref* payload) {
    if (answerRewardPopup(Channel::mission, payload)) set_staramount_label();
}

// On OK the channel is dropped before anything else, so the next popup's observe does not leave
// two handlers on it. A refresh keeps the popup open and still listening, so OK can follow it.
bool StageScene::answerRewardPopup(const char* channel, engine::Ref* payload) {
    switch (engine::RefString::intValueOf(payload)) {
    case RewardCode::Ok:
        engine::NotificationCenter::getInstance().removeObserver(this, channel);
        closeSmallPopup();
        return true;
    case RewardCode::RefreshBalls:
        set_ballamount_label();
        return false;
    default:
        return false;
    }
}

// Which key it was is not looked at. A pending offer blocks the key altogether, an open popup is
// closed next, and only with neither does the scene return to the menu.
void StageScene::onKeyReleased(engine::KeyCode, engine::Event*) {
    if (offer.offer_pending()) return;
    if (open_popup) {
        closeSmallPopup();
        // This also removes the send_ball listener registered in init, so it is put back at once;
        // without it, stage buttons pressed without a ball would get no offer.
        engine::NotificationCenter::getInstance().removeAllObservers(this);
        observe(Channel::send_ball, &StageScene::delegate_stage);
        return;
    }
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, MenuScene::createScene()));
}

// Closing first keeps to one popup at a time. The window width serves as the draw order, which
// lifts the popup over a replaced page's 100 on any wider window; the height is merely its tag.
void StageScene::showSmallPopup(engine::Node* popup) {
    closeSmallPopup();
    open_popup = popup;
    addChild(popup, static_cast<int>(winWidth), static_cast<int>(winHeight));
}

// The pointer is cleared because onKeyReleased and getOpenPopup take a non-null value to mean that
// a popup is on screen.
void StageScene::closeSmallPopup() {
    if (!open_popup) return;
    removeChild(open_popup, true);
    open_popup = nullptr;
}

// The scene itself is the observer key, which is what lets the removal calls find these handlers
// by scene and channel.
void StageScene::observe(const char* channel, void (StageScene::*handler)(engine::Ref*)) {
    engine::NotificationCenter::getInstance().addObserver(
        this, [this, handler](engine::Ref* payload) { (this->*handler)(payload); }, channel);
}
