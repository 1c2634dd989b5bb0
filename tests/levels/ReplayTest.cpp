// Every stored shot (levels/solutions.txt) as a replay: written as its code the way solver
// --replay writes it, read back, and played by the stage itself in one headless process with the
// game's own pictures; each must clear its stage and change no saved progress. And a clear the
// player makes with their own touches is kept as the very replay that plays it again.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/menu/MenuItem.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "engine/text/Label.h"
#include "engine/director/View.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/GameApp.h"
#include "game/audio/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/play/layouts/StageLayout.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/replay/ReplayCode.h"
#include "game/replay/ReplayShelf.h"
#include "game/replay/ShotSharing.h"
#include "game/scenes/OpeningReplay.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/StageScene.h"
#include "tests/support/TempDir.h"
#include "tools/solver/ReplayOfShot.h"

namespace {

// The frames each stored shot flies before it scores, as the solver measured them ("goal after N
// frames" in the line's note).
std::map<int, int> storedFlights() {
    std::map<int, int> flights;
    std::ifstream in(std::string(PV_SOURCE_DIR) + "/levels/solutions.txt");
    for (std::string line; std::getline(in, line);) {
        const std::size_t after = line.find("goal after ");
        if (auto s = solver::parseSolution(line); s && after != std::string::npos) {
            flights[s->stage] = std::stoi(line.substr(after + 11));
        }
    }
    return flights;
}

std::map<int, solver::Shot> storedShots() {
    std::map<int, solver::Shot> shots;
    std::ifstream in(std::string(PV_SOURCE_DIR) + "/levels/solutions.txt");
    for (std::string line; std::getline(in, line);)
        if (auto s = solver::parseSolution(line)) shots[s->stage] = s->shot;
    return shots;
}

class ReplayPlay : public testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::setAssetRoot(PV_ASSETS_DIR);
        store().setFilePath(dir.file(engine::kStoreFileName));
        AudioManager::getAudioInstance()->setisSoundOn(false);
    }
    void TearDown() override {
        scene = nullptr;
        engine::Director::getInstance().reset();
        replay::ReplayShelf::instance().open("");
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

    // Runs the scene `make` builds on a fresh window (the reset drops what was built before it);
    // the stage layer in it.
    template <typename Make>
    GameScene_Stage* run(Make make) {
        engine::Director& director = engine::Director::getInstance();
        scene = nullptr;
        director.reset();
        engine::View* view = engine::View::create("replay", GameApp::kDesignResolution);
        view->setDesignResolutionSize(GameApp::kDesignResolution.width, GameApp::kDesignResolution.height,
                                      engine::ResolutionPolicy::ExactFit);
        director.setView(view);
        engine::Scene* built = make();
        scene = built;
        director.runWithScene(built);
        return dynamic_cast<GameScene_Stage*>(built->getChildren().front());
    }
    // The first layer of the running scene (of the incoming one during a fade).
    static engine::Node* runningLayer() {
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        if (auto* fade = dynamic_cast<engine::Transition*>(running)) running = fade->getIncomingScene();
        return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
    }
    // Runs frames until the running stage is a replay (a fade's worth at most).
    GameScene_Stage* untilReplayRuns() {
        for (int i = 0; i < 120; ++i) {
            backend.runFrames(1);
            auto* stage = dynamic_cast<GameScene_Stage*>(runningLayer());
            if (stage && stage->isReplay()) return stage;
        }
        return nullptr;
    }
    // Frames until the shot ends (or the limit): the outcome; `flight` counts the frames after
    // the launch.
    ShotOutcome playOut(GameScene_Stage* stage, int limit, int* flight = nullptr) {
        int flying = 0;
        for (int i = 0; i < limit; ++i) {
            backend.runFrames(1);
            const ShotOutcome o = stage->probe().outcome;
            if (o != ShotOutcome::Waiting) ++flying;
            if (o == ShotOutcome::Goal || o == ShotOutcome::Lost) {
                // The frame whose touch launched counts no flight yet, as the solver counts.
                if (flight) *flight = flying - 1;
                return o;
            }
        }
        return stage->probe().outcome;
    }

    testsupport::TempDir dir;
    headless::HeadlessBackend backend;
    engine::RefPtr<engine::Scene> scene;
};

TEST_F(ReplayPlay, EveryStoredShotClearsItsStageAsAReplayAndChangesNoProgress) {
    const std::map<int, solver::Shot> shots = storedShots();
    const std::map<int, int> flights = storedFlights();
    ASSERT_EQ(shots.size(), 60u);
    // Stage 10 is the newest unlocked and the one last entered: a replay of any stage unlocks
    // nothing and pays nothing, with no ball left to pay with.
    store().setInteger(ProgressKey::challenge_stage, 10);
    store().setInteger(ProgressKey::current_stage, 10);
    store().setInteger(ProgressKey::ball, 0);
    store().flush();
    const engine::StoreEntries before = store().entries();
    for (const auto& [stage, shot] : shots) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const replay::DecodedCode code = replay::decodeCode(replay::encodeCode(solver::replayOf(stage, shot)));
        ASSERT_TRUE(code.shot) << code.refusal;
        GameScene_Stage* played = run([&] { return createReplayScene(*code.shot); });
        ASSERT_NE(played, nullptr);
        ASSERT_TRUE(played->isReplay());
        int flight = 0;
        EXPECT_EQ(playOut(played, 600 + shot.delay + 600, &flight), ShotOutcome::Goal);
        // The very flight the solver measured, frame for frame.
        EXPECT_EQ(flight, flights.at(stage));
        // The success popup would be up half a second after the goal; a replay opens none.
        backend.runFrames(60);
        EXPECT_EQ(played->shown(StagePart::SuccessPopup), nullptr);
        EXPECT_EQ(store().entries(), before);
    }
}

// Places at `placed` and launches at `launched` (frames after the ball is ready), the touches
// spread as a player's are: a press, a slow slide, a pause, then an aim dragged around.
void playByHand(headless::HeadlessBackend& backend, GameScene_Stage* stage, const ReplayShot& shot) {
    engine::Director& director = engine::Director::getInstance();
    while (!stage->probe().ball_ready) backend.runFrames(1);
    int now = 0;
    auto until = [&](int frame) {
        while (now < frame) {
            backend.runFrames(1);
            ++now;
        }
    };
    // A touch queued at frame f is handled at the start of frame f + 1, where the stage has counted f.
    until(shot.placed - 12);
    director.queueTouch(engine::TouchPhase::Began, {150, 60});
    for (int i = 0; i < 10; ++i) {
        until(shot.placed - 11 + i);
        director.queueTouch(engine::TouchPhase::Moved, {150 + (shot.start_x - 150) * (i + 1) / 10, 60});
    }
    until(shot.placed);
    director.queueTouch(engine::TouchPhase::Ended, {shot.start_x, 60});
    until(shot.launched - 20);
    director.queueTouch(engine::TouchPhase::Began, {shot.start_x, 90});
    until(shot.launched - 10);
    director.queueTouch(engine::TouchPhase::Moved, {20, 500});
    until(shot.launched - 1);
    director.queueTouch(engine::TouchPhase::Moved, shot.release);
    until(shot.launched);
    director.queueTouch(engine::TouchPhase::Ended, shot.release);
}

TEST_F(ReplayPlay, APlayersClearIsKeptAsTheReplayThatPlaysItAgain) {
    // A moving stage, played with a hand's touches: its stored shot launched at its moment, with
    // the ball set down well before.
    const int stage = 32;
    const solver::Shot stored = storedShots().at(stage);
    ReplayShot made = solver::replayOf(stage, stored);
    made.placed = 40;
    replay::ReplayShelf::instance().open(replay::ReplayShelf::pathBeside(store().getFilePath()));
    store().setInteger(ProgressKey::current_stage, stage);
    store().setInteger(ProgressKey::challenge_stage, 0);

    GameScene_Stage* played = run([&] { return createStageGroupScene(stage); });
    playByHand(backend, played, made);
    ASSERT_EQ(playOut(played, 1200), ShotOutcome::Goal);

    // Kept on disk: read back by a fresh shelf, it is the shot as made, moments and all.
    replay::ReplayShelf reread;
    reread.open(replay::ReplayShelf::pathBeside(store().getFilePath()));
    const replay::KeptReplay* kept = reread.find(stage);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->stars, 3);
    EXPECT_EQ(kept->shot, made);
    // And it is the shot the desktop's settings card copies.
    EXPECT_EQ(replay::lastShot(), replay::encodeCode(made));

    // Where the build shares, "share" hands out its code.
    std::string shared;
    replay::setShotSharing([&shared](const std::string& code) { shared = code; });
    backend.runFrames(60);
    ASSERT_NE(played->shown(StagePart::SuccessPopup), nullptr);
    engine::NotificationCenter::getInstance().postNotification(
        Channel::success, engine::RefString::create(std::to_string(SuccessCode::Share)));
    replay::setShotSharing({});
    EXPECT_EQ(shared, replay::encodeCode(made));

    // The success popup's "watch again" plays it, and the list follows the replay.
    engine::NotificationCenter::getInstance().postNotification(
        Channel::success, engine::RefString::create(std::to_string(SuccessCode::WatchAgain)));
    GameScene_Stage* again = untilReplayRuns();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->stageNumber(), stage);
    EXPECT_EQ(playOut(again, 1200), ShotOutcome::Goal);
    backend.runFrames(90 + 60);
    EXPECT_NE(dynamic_cast<StageScene*>(runningLayer()), nullptr);
}

engine::Node* findNamed(engine::Node* node, const std::string& name, int tag) {
    if (node->getName() == name && node->getTag() == tag) return node;
    for (engine::Node* child : node->getChildren()) {
        if (engine::Node* found = findNamed(child, name, tag)) return found;
    }
    return nullptr;
}

TEST_F(ReplayPlay, TheStageListsWatchMarkPlaysTheKeptShotForFree) {
    const int stage = 12;
    const ReplayShot shot = solver::replayOf(stage, storedShots().at(stage));
    { std::ofstream(dir.file(replay::kShelfFileName)) << replay::encodeFile({{stage, {shot, 3}}}, "1.0.0"); }
    replay::ReplayShelf::instance().open(replay::ReplayShelf::pathBeside(store().getFilePath()));
    for (const auto& [key, value] : std::map<std::string, int>{{ProgressKey::challenge_stage, 14},
                                                                {ProgressKey::current_stage, 10},
                                                                {ProgressKey::ball, 0},
                                                                {ProgressKey::star(12), 3},
                                                                {ProgressKey::time, 99999999}}) {
        store().setInteger(key, value);
    }
    store().flush();
    run([] { return StageScene::createScene(); });
    backend.runFrames(150);  // the page has slid in, the checks have run
    const engine::StoreEntries before = store().entries();

    // Stage 12 has its kept shot; stage 11 (cleared, nothing kept) and 13 (not cleared) have none.
    EXPECT_EQ(findNamed(runningLayer()->getParent(), "watch", 11), nullptr);
    EXPECT_EQ(findNamed(runningLayer()->getParent(), "watch", 13), nullptr);
    auto* watch = dynamic_cast<engine::MenuItem*>(findNamed(runningLayer()->getParent(), "watch", stage));
    ASSERT_NE(watch, nullptr);
    replay::noteShot("");
    watch->activate();
    GameScene_Stage* replayed = untilReplayRuns();
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(replay::lastShot(), replay::encodeCode(shot));  // the settings card's copy line has it
    EXPECT_EQ(playOut(replayed, 1200), ShotOutcome::Goal);
    EXPECT_EQ(store().entries(), before);
}

TEST_F(ReplayPlay, AShotTheGameCannotPlayOpensTheMenuWithOneNotice) {
    ReplayShot changed = solver::replayOf(33, storedShots().at(33));
    changed.layout += 1;
    const std::string good = replay::encodeCode(solver::replayOf(33, storedShots().at(33)));
    const struct {
        std::string given;
        const char* notice;
    } cases[] = {
        {replay::encodeCode(changed), "this shot was made for another version of the stage"},
        {good.substr(0, 20), "the shot's code is cut short or too long"},
        {"pondervale replays 7\n", "the replay file is refused: it was written in another version of the replay format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        setOpeningReplay(c.given);
        engine::Scene* after = nullptr;
        run([&] { return after = sceneAfterStart(); });
        EXPECT_FALSE(hasOpeningReplay());
        ASSERT_NE(dynamic_cast<MenuScene*>(after->getChildren().front()), nullptr);
        engine::Node* notice = findNamed(after, "notice", -1);
        ASSERT_NE(notice, nullptr);
        auto* label = dynamic_cast<engine::Label*>(notice->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.notice);
    }
}

}  // namespace
