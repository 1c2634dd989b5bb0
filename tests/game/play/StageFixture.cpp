/*
 * Starts one stage without a real window and drives it by frames, touches, keys and notifications,
 * as the base for the stage tests. SetUp gives the director a new view and sets the assets, store,
 * audio and random seed to known states; start then stores the stage number and runs its scene.
 * Touches and keys are queued on the director, and a frame is run to deliver them. The director,
 * store and audio manager are shared by the process, so these resets are what keeps tests apart.
 */
#include "tests/game/play/StageFixture.h"

#include <array>

#include "engine/base/Ref.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/scenes/StageExitScenes.h"
#include "tests/game/play/StagePictures.h"

namespace stagetest {

const std::string& assetRoot() {
    // One folder per test process, removed when the process ends.
    static const testsupport::TempDir folder;
    // The lambda runs once, on the first call, so the pictures are written a single time and later
    // calls just return the path.
    static const std::string root = [] {
        writeStagePictures(folder.path());
        return folder.path().string();
    }();
    return root;
}

engine::Ref* ballButtonOf(GameScene_Stage* stage) {
    // The menu whose one item carries the ball button's tag (1); the option button's is 2.
    for (engine::Node* child : stage->getChildren()) {
        if (!dynamic_cast<engine::Menu*>(child) || child->getChildren().empty()) continue;
        engine::Node* item = child->getChildren().front();
        if (item->getTag() == 1) return item;
    }
    // Marks the test as failed but does not stop it; the caller gets null.
    ADD_FAILURE() << "no ball button";
    return nullptr;
}

// Finds the stage's own non-const pointer for a node known only as const. Only direct children
// count; anything deeper is reported as a failure and gives null.
engine::Node* childOf(GameScene_Stage* stage, const engine::Node* shown) {
    for (engine::Node* child : stage->getChildren()) {
        if (child == shown) return child;
    }
    ADD_FAILURE() << "not a child of the stage";
    return nullptr;
}

void StageTest::resetDirector() {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::View* view = engine::View::create("headless", engine::Size(288, 512));
    // The design size equals the view's size, so the scale is 1 both ways and touch points are
    // plain window units.
    view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
}

void StageTest::SetUp() {
    resetDirector();
    engine::setAssetRoot(assetRoot());
    store().setFilePath(dir.file("store.bin"));
    engine::Platform::installAudioPlayer(&audio);
    // Comes after setFilePath because it saves the switch to the store, and after the player is
    // installed. With the switch off, effects would never reach the recorder.
    AudioManager::getAudioInstance()->setisSoundOn(true);
    audio.reset();
    srand48(7);
    // The app hands the stage its exits at start-up; these tests start stages without it.
    installStageExits();
}

void StageTest::TearDown() { engine::Director::getInstance().reset(); }

GameScene_Stage* StageTest::start(int stageNumber) {
    setStore(ProgressKey::current_stage, stageNumber);
    engine::Scene* scene = createStageGroupScene(stageNumber);
    EXPECT_NE(scene, nullptr);
    engine::Director::getInstance().runWithScene(scene);
    stage = dynamic_cast<GameScene_Stage*>(scene->getChildren().front());
    EXPECT_NE(stage, nullptr);
    return stage;
}

GameScene_Stage* StageTest::startOpen(int stageNumber) {
    start(stageNumber);
    std::vector<b2Body*> blocks;
    // Collects first and destroys afterwards, because DestroyBody frees the body whose GetNext
    // this walk still needs.
    for (b2Body* b = world()->GetBodyList(); b; b = b->GetNext()) {
        auto* sprite = reinterpret_cast<engine::Sprite*>(b->GetUserData().pointer);
        if (!sprite || sprite->getPicturePath() != "game/ground.png") blocks.push_back(b);
    }
    for (b2Body* b : blocks) {
        if (auto* sprite = reinterpret_cast<engine::Node*>(b->GetUserData().pointer)) stage->removeChild(sprite, true);
        world()->DestroyBody(b);
    }
    return stage;
}

engine::Node* StageTest::runningLayer() const {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // During a fade the running scene is the transition itself, so the layer is looked up in the
    // scene coming in.
    if (auto* fade = dynamic_cast<engine::Transition*>(scene)) scene = fade->getIncomingScene();
    if (!scene || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

void StageTest::frames(int count) {
    // Each frame advances by the fixed kFrame and not by the clock, so runs repeat exactly.
    for (int i = 0; i < count; ++i) engine::Director::getInstance().mainLoop(kFrame);
}

void StageTest::touch(engine::TouchPhase phase, engine::Vec2 at) {
    engine::Director::getInstance().queueTouch(phase, at);
    frames(1);
}

void StageTest::tap(engine::Vec2 at) {
    touch(engine::TouchPhase::Began, at);
    touch(engine::TouchPhase::Ended, at);
}

void StageTest::backKey() {
    engine::Director::getInstance().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
}

void StageTest::placeBall(float x) {
    // The ball must be ready after this wait. The drag then goes from the middle to x, one frame
    // for each phase, and the release settles the position.
    seconds(4.1f);
    ASSERT_TRUE(stage->probe().ball_ready);
    touch(engine::TouchPhase::Began, {144, 100});
    touch(engine::TouchPhase::Moved, {x, 100});
    touch(engine::TouchPhase::Ended, {x, 100});
    ASSERT_TRUE(stage->probe().position_chosen);
}

void StageTest::moveBallTo(engine::Vec2 at) {
    // Window units to metres: x = 144 becomes 4.5. The speed is cleared so that the ball does not
    // carry its old motion away from the new place.
    ballBody()->SetTransform(b2Vec2(at.x / 32, at.y / 32), 0);
    ballBody()->SetLinearVelocity(b2Vec2(0, 0));
    frames(1);
}

void StageTest::post(const char* channel, int code) {
    engine::NotificationCenter::getInstance().postNotification(channel,
                                                               engine::RefString::create(std::to_string(code)));
}

long StageTest::effects(const std::string& path) const {
    long n = 0;
    for (const auto& r : audio.requests()) {
        // Counts exact path matches since the recorder was last reset, which SetUp does before
        // each test.
        if (r.kind == headless::AudioRequest::Kind::PlayEffect && r.path == path) ++n;
    }
    return n;
}

}  // namespace stagetest
