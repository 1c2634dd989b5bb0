/*
 * Lays out one page of ten stage buttons from the data of stage_page, with numbers, cleared marks,
 * stars and watch buttons sliding in over them. A press saves the chosen stage, then either starts
 * it, free or for one ball, or posts a request for the add-ball offer that the surrounding stage
 * list answers. Watching a kept replay goes around all of that and touches neither the balls nor
 * the saved stage.
 */
#include "game/scenes/StageScene_Label.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "engine/text/Label.h"
#include "game/audio/AudioManager.h"
#include "game/display/DesignCanvas.h"
#include "game/play/StageScenes.h"
#include "game/play/layouts/StageLayout.h"
#include "game/popups/BallChangeLabel.h"
#include "game/popups/TextButton.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/progress/SavedProgress.h"
#include "game/replay/ReplayShelf.h"
#include "game/scenes/StagePage.h"

#include <array>
#include <string>
#include <vector>

// Carries the page number from createScene to initStageBtn, since create and init take no
// arguments. It must be set before create runs.
int current_page = 0;

namespace {

constexpr float kSlideTime = 1.0f;

void slideIn(engine::Node* node, engine::Vec2 end) {
    node->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(kSlideTime, end)));
}

}  // namespace

engine::Scene* StageScene_Label::createScene(int page) {
    current_page = page;
    auto* scene = engine::Scene::create();
    scene->addChild(StageScene_Label::create());
    return scene;
}

StageScene_Label* StageScene_Label::create() { return engine::makeAutoreleased<StageScene_Label>(); }

bool StageScene_Label::init() {
    if (!engine::Layer::init()) return false;
    initData();
    initStageBtn();
    return true;
}

void StageScene_Label::initData() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    winWidth = win.width;
    winHeight = win.height;
    std::tie(sx, sy) = DesignCanvas::scaleTo(win);
}

void StageScene_Label::initStageBtn() {
    const stage_page::Page page = stage_page::pageOf(current_page, engine::KeyValueStore::getInstance());
    const std::array<engine::MenuItem*, stage_page::kButtons> buttons = addButtonRows(page);
    // On the coming-soon page the enabled flags keep their default, so all ten buttons are shown
    // locked.
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(page.buttons[i].enabled);
    if (page.comingSoon) {
        auto* soon = engine::Sprite::create("stage/soon.png");
        soon->setPosition(winWidth / 2, winHeight / 1.4382023f);
        soon->setScale(sx, sy);
        addChild(soon, 0);
        slideIn(soon, engine::Vec2(winWidth / 2, winHeight / 2.0983605f));
        return;
    }
    // Index 7 becomes column 2 of row 1, both counted from zero, matching the order in which
    // addButtonRows fills its array.
    for (int i = 0; i < stage_page::kButtons; ++i)
        addMarks(page.buttons[i], i % stage_page::kPerRow, i / stage_page::kPerRow);
}

// Makes both rows and returns the buttons in page order, so index i here is index i in the page
// data. The rows start at the same height and slide apart to their own.
std::array<engine::MenuItem*, stage_page::kButtons> StageScene_Label::addButtonRows(const stage_page::Page& page) {
    auto callback = [this](engine::Ref* sender) { btn_stage_Callback(sender); };
    std::array<engine::MenuItem*, stage_page::kButtons> buttons{};
    const float rowEndY[2] = {winHeight / 1.82f, winHeight / 2.62f};
    for (int row = 0; row < 2; ++row) {
        std::vector<engine::MenuItem*> items;
        for (int column = 0; column < stage_page::kPerRow; ++column) {
            const int i = stage_page::kPerRow * row + column;
            auto* button = engine::MenuItemImage::create(page.normalPicture, page.pressedPicture, page.disabledPicture,
                                                         callback);
            // The tag is how btn_stage_Callback learns which stage was pressed; all buttons share
            // that one callback.
            button->setTag(page.buttons[i].stage);
            button->setScale(sx, sy);
            buttons[i] = button;
            items.push_back(button);
        }
        auto* menu = engine::Menu::create(items);
        menu->alignItemsHorizontallyWithPadding(10);
        menu->setPosition(winWidth / 2, winHeight / 1.5f);
        addChild(menu, 0);
        slideIn(menu, engine::Vec2(winWidth / 2, rowEndY[row]));
    }
    return buttons;
}

// Here n is the column and m the row, both from zero. Columns lie w / 5.5 apart and rows h / 5.95,
// so the number at column 2 of row 1 comes to rest near 0.487 w and 0.394 h. These offsets are
// separate from the menu's own alignment, so moving the buttons means changing them too.
void StageScene_Label::addMarks(const stage_page::Button& button, int n, int m) {
    // A locked button gets no marks at all.
    if (button.number == 0) return;
    // Column and row offsets in double precision, as the layout was tuned.
    const double w = winWidth;
    const double h = winHeight;
    const float startY = winHeight / 1.5f;
    auto* label = engine::Label::createWithBMFont("fonts/white.fnt", "stage_value");
    label->setString(std::to_string(button.number));
    const float labelX = static_cast<float>(w / 8.1 + n * w / 5.5);
    label->setPosition(labelX, startY);
    label->setScale(1.8f * sx, 1.8f * sy);
    addChild(label, 0);
    slideIn(label, engine::Vec2(labelX, static_cast<float>(h / 1.78 - m * h / 5.95)));
    // The newest unlocked stage stops here, with its number but no mark, stars or watch button.
    if (!button.cleared) return;

    const float startX = static_cast<float>(w / 7.3 + n * w / 5.5);
    auto* mark = engine::Sprite::create("stage/clear.png");
    mark->setPosition(startX, startY);
    mark->setScale(sx, sy);
    addChild(mark, 0);
    // The mark starts level with the star's column and ends slightly left of it, w / 8.15 against
    // w / 7.3.
    slideIn(mark, engine::Vec2(static_cast<float>(w / 8.15 + n * w / 5.5), static_cast<float>(h / 1.795 - m * h / 5.95)));

    if (button.stars > 0) {
        auto* star = engine::Sprite::create("stage/star_" + std::to_string(button.stars) + ".png");
        star->setPosition(startX, startY);
        star->setScale(sx, sy);
        addChild(star, 0);
        slideIn(star, engine::Vec2(startX, static_cast<float>(h / 2 - m * h / 5.95)));
    }
    addWatchMark(button.stage, engine::Vec2(startX, startY),
                 engine::Vec2(startX, static_cast<float>(h / 2 - m * h / 5.95 - h / 34)));
}

// Decides what a press costs. Three stars make the stage free, fewer cost one ball, and without a
// ball the stage is not started.
void StageScene_Label::btn_stage_Callback(engine::Ref* sender) {
    auto& store = engine::KeyValueStore::getInstance();
    const int stage = static_cast<engine::Node*>(sender)->getTag();
    // Saved before the cost is checked, because setStage takes no argument and reads the stage
    // back from the store.
    store.setInteger(ProgressKey::current_stage, stage);
    engine::log("menu tag check in callback : %d", stage);
    store.flush();

    auto* audio = AudioManager::getAudioInstance();
    if (SavedProgress::stars(store, stage) > 2) {
        audio->playSoundEffect("sound/button_stagechange.wav");
        setStage();
        return;
    }
    const int balls = SavedProgress::balls(store);
    if (balls > 0) {
        showBallChangeLabel(this, sx, sy, '-', 1, 100);
        // The ball is taken and flushed before the scene changes, so it stays spent if the game is
        // closed during the fade.
        store.setInteger(ProgressKey::ball, balls - 1);
        store.flush();
        audio->playSoundEffect("sound/button_stagechange.wav");
        setStage();
        return;
    }
    // No ball: the stage list opens the add-ball offer.
    engine::NotificationCenter::getInstance().postNotification(
        Channel::send_ball, engine::RefString::create(std::to_string(StageButtonCode::OfferBalls)));
}

void StageScene_Label::setStage() {
    const int stage = SavedProgress::currentStage(engine::KeyValueStore::getInstance());
    engine::Scene* next = createStageGroupScene(stage);
    // With no scene for this stage the list simply stays on screen.
    if (!next) return;
    engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, next));
}

// Adds a watch button that slides in with the other marks, but only if a replay is kept for the
// stage and its layout checksum still matches.
void StageScene_Label::addWatchMark(int stage, engine::Vec2 from, engine::Vec2 to) {
    const replay::KeptReplay* kept = replay::ReplayShelf::instance().find(stage);
    // A shot made on an earlier layout of the stage would not play as it was.
    if (!kept || kept->shot.layout != layoutChecksum(stage)) return;
    // The button gets its own copy of the shot, so a later press does not depend on the shelf
    // still holding this entry.
    const ReplayShot shot = kept->shot;
    TextButton* watch = TextButton::create("fonts/basic.fnt", "watch", [shot](engine::Ref*) {
        AudioManager::getAudioInstance()->playSoundEffect("sound/button_normal.wav");
        // Free and outside progress: "current_stage" stays as it is.
        if (engine::Scene* next = createReplayScene(shot)) {
            engine::Director::getInstance().replaceScene(engine::TransitionFade::create(1.0f, next));
        }
    });
    watch->setScale(0.95f * sx, 0.95f * sy);
    watch->setTag(stage);
    watch->setName("watch");
    auto* menu = engine::Menu::create({watch});
    menu->setPosition(from);
    // Order 1 puts the button above the stage buttons and marks, which are all added at 0.
    addChild(menu, 1);
    slideIn(menu, to);
}
