/*
 * Plays one stage of the real game headless: builds its scene, steps it frame by frame, feeds it a
 * shot's touches and reads back what became of the ball. start() must succeed before anything that
 * reads the stage, since it sets the stage pointer, the landing point and the goal point the rest
 * rely on. play() then waits for the shot's moment, sends the touches and hands over to fly(),
 * which steps until a goal, a loss or the frame limit. surelyLost() lets fly() stop early once the
 * ball's straight path out of the window is proven clear.
 */
#include "tools/solver/StagePlayer.h"

#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>

#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/layout/LayoutFile.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/services/KeyValueStore.h"
#include "game/audio/AudioManager.h"
#include "game/app/GameApp.h"
#include "game/play/FlightBound.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/play/StageWorld.h"
#include "game/progress/ProgressKeys.h"
#include "tools/solver/PlayMemory.h"

namespace solver {

namespace {

// start() gives up after these 600 frames; without the cap a stage whose ball never gets ready
// would keep it looping forever.
constexpr int kMaxFramesToReady = 10 * 60;

// Runs at each start(), so a new stage begins with a reset director and a new view rather than
// with what the last scene left there.
void setUpWindow() {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::View* view = engine::View::create("solver", GameApp::kDesignResolution);
    view->setDesignResolutionSize(GameApp::kDesignResolution.width, GameApp::kDesignResolution.height,
                                  engine::ResolutionPolicy::ExactFit);
    director.setView(view);
}

}  // namespace

// The director, the store, the audio manager and the asset root are shared by the whole process,
// so two players in one process would change each other's settings.
StagePlayer::StagePlayer(const std::string& assetRoot, const std::string& storeDir) {
    memory::PlayScope scope;
    backend_ = std::make_unique<headless::HeadlessBackend>();
    engine::setLogToStderr(false);
    engine::setAssetRoot(assetRoot);
    engine::KeyValueStore::getInstance().setFilePath(storeDir + "/" + engine::kStoreFileName);
    AudioManager::getAudioInstance()->setisSoundOn(false);
}

// The scene is let go before the director is reset; the backend is a member, so it is destroyed
// only after this body has run.
StagePlayer::~StagePlayer() {
    memory::PlayScope scope;
    scene_ = nullptr;
    engine::Director::getInstance().reset();
}

// Returns false when the scene is missing or empty, when its first child is not a GameScene_Stage,
// or when the ball is not ready in time. In the first cases stage_ stays null, so the methods that
// use it must not be called after a failure.
bool StagePlayer::start(int stageNumber) {
    memory::PlayScope scope;
    scene_ = nullptr;
    stage_ = nullptr;
    stageNumber_ = stageNumber;
    setUpWindow();
    engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
    store.setInteger(ProgressKey::current_stage, stageNumber);
    // Not the newest stage: a goal then writes nothing (workers must not race on the file).
    store.setInteger(ProgressKey::challenge_stage, 0);

    engine::Scene* scene = createStageGroupScene(stageNumber);
    if (!scene || scene->getChildren().empty()) return false;
    stage_ = dynamic_cast<GameScene_Stage*>(scene->getChildren().front());
    if (!stage_) return false;
    scene_ = scene;
    engine::Director::getInstance().runWithScene(scene);

    framesToReady_ = 0;
    framesSinceReady_ = 0;
    while (!stage_->probe().ball_ready) {
        if (framesToReady_ >= kMaxFramesToReady) return false;
        // Calls frame() and not advance(), so these frames count as framesToReady_ while
        // framesSinceReady_ stays 0 at the moment the ball is ready.
        frame();
        ++framesToReady_;
    }
    landed_ = stage_->ballPicture()->getPosition();
    const engine::Node* goal = stage_->shown(StagePart::Goal);
    // A stage that shows no goal gets a point about 1.4 million units away, so surelyLost() never
    // finds the ball's path near it.
    goalPoint_ = goal ? goal->getPosition() : engine::Vec2{-1e6f, -1e6f};
    return true;
}

const GameScene_Stage& StagePlayer::stage() const { return *stage_; }

engine::Node* StagePlayer::stageLayer() const { return stage_; }

void StagePlayer::frame() {
    backend_->runFrames(1);
    // Nobody watches: the decorations' animations only move pictures no rule reads.
    if (!animated_) stage_->stopDecorations();
}

// Shot delays are measured against framesSinceReady_, so frames run for touches and flights count
// too. A negative number would run nothing yet lower the count; callers pass only what is still to
// wait.
void StagePlayer::advance(int frames) {
    memory::PlayScope scope;
    for (int i = 0; i < frames; ++i) frame();
    framesSinceReady_ += frames;
}

// The renderer is set for this one frame and taken away again, so later frames draw nothing and
// the director keeps no pointer to an object the caller owns.
void StagePlayer::drawnFrame(engine::Renderer& renderer) {
    memory::PlayScope scope;
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(&renderer);
    advance(1);
    director.setRenderer(nullptr);
}

// The touch is queued first and the frame run after it, so each call costs exactly one frame and
// two touches never share one.
void StagePlayer::touch(engine::TouchPhase phase, engine::Vec2 at) {
    memory::PlayScope scope;
    engine::Director::getInstance().queueTouch(phase, at);
    advance(1);
}

bool StagePlayer::hasMovingBodies() const { return stage_->anythingMoves(); }

namespace {

// Does any fixture but the ball's own lie on the segment from a to b?
class AnyFixture : public b2RayCastCallback {
public:
    explicit AnyFixture(const b2Fixture* ball) : ball_(ball) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
        // Box2D reads -1 as "ignore this fixture and go on" and 0 as "end the ray here". The order
        // in which fixtures are reported does not matter, as one hit settles the question.
        if (fixture == ball_) return -1.0f;  // look past it
        hit = true;
        return 0.0f;  // one is enough
    }
    bool hit = false;

private:
    const b2Fixture* ball_;
};

float distanceToSegment(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
    const float abx = b.x - a.x, aby = b.y - a.y;
    const float len2 = abx * abx + aby * aby;
    // The projection is clamped to the segment's ends, and a segment of no length gives the
    // distance to a. For a (0,0), b (10,0) and p (13,4), t is 1.3, clamped to 1, and the distance
    // is 5.
    float t = len2 > 0 ? ((p.x - a.x) * abx + (p.y - a.y) * aby) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const float dx = a.x + t * abx - p.x, dy = a.y + t * aby - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// True means proven lost; false only means not proven, and fly() plays on. Each doubtful case must
// therefore return false, as a wrong true would turn a possible goal into a loss.
bool StagePlayer::surelyLost() const {
    const StageWorld& world = *stage_->physics();
    const b2Body* ballBody = world.ballBody();
    const engine::Sprite* ball = stage_->ballPicture();
    if (!ballBody || !ball) return false;
    const b2Vec2 v = ballBody->GetLinearVelocity();
    const float speed = v.Length();
    // Also keeps the division by speed further down away from zero.
    if (speed < 1.0f) return false;
    const float ppm = StageWorld::kPixelsPerMetre;
    const engine::Size ballSize = ball->getContentSize();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const b2Vec2 p = ballBody->GetPosition();

    // How long until the ball is past the loss lines (the game's own test, in metres).
    double reach = 1e9;
    const double left = -ballSize.width / ppm, right = (win.width + ballSize.width) / ppm;
    const double top = (win.height + ballSize.height) / ppm;
    // The nearest line ahead decides. With the right line at 5 m, the top at 12 m, the ball at
    // (2,2) and a velocity of (1,4), the side takes 3 s and the top 2.5 s, so reach is 2.5 and the
    // path ends at (4.55, 12.2).
    if (v.x > 0) reach = std::min(reach, (right - p.x) / v.x);
    if (v.x < 0) reach = std::min(reach, (left - p.x) / v.x);
    if (v.y > 0) reach = std::min(reach, (top - p.y) / v.y);
    if (reach >= 1e9 || v.y <= 0) return false;  // a ball going down meets the ground first
    const float seconds = static_cast<float>(reach + 0.05);
    const b2Vec2 end = p + seconds * v;

    // The goal box is a ball-sized box on the goal point; keep well clear of it.
    const float goalClearance = ballSize.width * stage_->canvasScale().x * 1.5f + 2.0f;
    // The goal point is in window units, so the path is scaled up from metres here; the tests
    // below stay in metres.
    if (distanceToSegment(goalPoint_, {p.x * ppm, p.y * ppm}, {end.x * ppm, end.y * ppm}) < goalClearance) {
        return false;
    }
    const float radius = world.ballFixture()->GetShape()->m_radius + 0.05f;
    const engine::Vec2 a{p.x, p.y}, b{end.x, end.y};

    // Moving bodies: a bar stays on the disc its pivot pins it to; anything else may travel at
    // twice the fastest speed in the world (a heavy block can pass on at most that much) until the
    // ball is out, so keep the ball's line clear of where it could be by then.
    float fastest = 0;
    for (const b2Body* body = world.physics().GetBodyList(); body; body = body->GetNext()) {
        if (body != ballBody && body->GetType() != b2_staticBody)
            fastest = std::max(fastest, body->GetLinearVelocity().Length());
    }
    for (const b2Body* body = world.physics().GetBodyList(); body; body = body->GetNext()) {
        if (body == ballBody || body->GetType() == b2_staticBody) continue;
        b2AABB box;
        // Starts inside out, so the first Combine takes over the fixture's own box.
        box.lowerBound.Set(1e9f, 1e9f);
        box.upperBound.Set(-1e9f, -1e9f);
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
        const b2JointEdge* pin = body->GetJointList();
        if (pin && pin->other->GetType() == b2_staticBody) {
            const b2Vec2 pivot = pin->joint->GetAnchorA();
            // The farthest box corner from the pivot bounds the disc the bar can sweep at any
            // angle, so neither its speed nor the time matters here.
            float arm = 0;
            for (const b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                                        b2Vec2(box.upperBound.x, box.lowerBound.y)})
                arm = std::max(arm, (corner - pivot).Length());
            if (distanceToSegment({pivot.x, pivot.y}, a, b) < arm + radius + 0.1f) return false;
        } else {
            // At a fastest speed of 1 m/s, 2.55 s to go and a radius of 0.3, the box grows by 5.5
            // m on each side. When nothing moves it still grows by the radius and 0.1.
            const float grow = 2.0f * fastest * seconds + radius + 0.1f;
            const b2Vec2 c = box.GetCenter();
            const b2Vec2 half = box.GetExtents() + b2Vec2(grow, grow);
            // The segment against the grown box (slab test).
            float t0 = 0, t1 = 1;
            bool apart = false;
            // Each axis narrows the part of the path, from 0 to 1, that lies inside the box; an
            // empty part means they never meet. If x leaves 0.33 to 0.67 and y starts at 0.8, t0
            // passes t1 and the two are apart.
            for (int axis = 0; axis < 2 && !apart; ++axis) {
                const float from = axis ? a.y - c.y : a.x - c.x;
                const float d = axis ? b.y - a.y : b.x - a.x;
                const float h = axis ? half.y : half.x;
                // A path parallel to this axis's sides would divide by zero; it misses only if it
                // starts outside them.
                if (std::fabs(d) < 1e-9f) {
                    apart = std::fabs(from) > h;
                } else {
                    float lo = (-h - from) / d, hi = (h - from) / d;
                    if (lo > hi) std::swap(lo, hi);
                    t0 = std::max(t0, lo);
                    t1 = std::min(t1, hi);
                    apart = t0 > t1;
                }
            }
            if (!apart) return false;
        }
    }

    // Fixed blocks: five parallel rays across the ball's width (0.15 m apart): every block is
    // wider than that.
    const b2Vec2 across(-v.y / speed, v.x / speed);
    for (int i = -2; i <= 2; ++i) {
        // For a radius of 0.3 the offsets are -0.3, -0.15, 0, 0.15 and 0.3, so the outer rays run
        // along the ball's edges.
        const b2Vec2 offset = (radius * static_cast<float>(i) / 2.0f) * across;
        AnyFixture probe(world.ballFixture());
        world.physics().RayCast(&probe, p + offset, end + offset);
        if (probe.hit) return false;
    }
    return true;
}

// Sends only the placing touches, so the ball is never launched. frames counts the wait and the
// touches as well, flightFrames only the watching; if neither goal nor loss comes, the outcome
// keeps its default.
ShotResult StagePlayer::waitPlaced(const Shot& shot, int frames) {
    memory::PlayScope scope;
    ShotResult result;
    if (shot.delay > framesSinceReady_) {
        result.frames += shot.delay - framesSinceReady_;
        advance(shot.delay - framesSinceReady_);
    }
    const auto touches = touchesOf(shot);
    for (std::size_t i = 0; i < kPlacingTouches; ++i) {
        touch(touches[i].phase, touches[i].at);
        ++result.frames;
    }
    if (const std::optional<BallMotion> placed = stage_->ballMotion()) result.ball = placed->position;
    while (result.flightFrames < frames) {
        advance(1);
        ++result.frames;
        ++result.flightFrames;
        const ShotOutcome now = stage_->probe().outcome;
        if (now == ShotOutcome::Goal || now == ShotOutcome::Lost) {
            result.outcome = now == ShotOutcome::Goal ? Outcome::Goal : Outcome::Lost;
            return result;
        }
    }
    return result;
}

// Needs an earlier start() for the stage number and landing point, and ends with a fresh start(),
// so the stage is back at the moment its ball is ready.
void StagePlayer::warmUp(int limitFrames) {
    memory::PlayScope scope;
    // A shot straight up and one far to the side, played out to the game's own verdict.
    const float y = landed_.y;
    const bool early = earlyLoss_;
    // With early loss on, surelyLost() could cut these flights short before the game gives its own
    // verdict.
    earlyLoss_ = false;
    for (const Shot& s : {aimedShot(144, y, 0, 300, 0, GameApp::kDesignResolution),
                          aimedShot(144, y, -80, 300, 0, GameApp::kDesignResolution)}) {
        play(s, limitFrames);
        start(stageNumber_);
    }
    earlyLoss_ = early;
    // Neither of them may score, so every layout file (and the pictures it names) too; the nodes
    // made go with the next frame's release pool.
    namespace fs = std::filesystem;
    const fs::path root = engine::assetRoot();
    std::error_code error;
    // The error code form ends the walk on an unreadable folder instead of throwing.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() != ".csb") continue;
        const std::string path = it->path().lexically_relative(root).generic_string();
        engine::LayoutFile::createNode(path);
        engine::LayoutFile::createTimeline(path);
    }
    start(stageNumber_);
}

ShotResult StagePlayer::play(const Shot& shot, int limitFrames, const FlightObserver& observer) {
    memory::PlayScope scope;
    int lead = 0;
    // A moment already past is not an error: the shot simply begins now. With a delay of 30 and 10
    // frames already run, 20 are waited and lead becomes 26 with the six touches; a flight of 100
    // then gives 126 frames in all.
    if (shot.delay > framesSinceReady_) {
        lead += shot.delay - framesSinceReady_;
        advance(shot.delay - framesSinceReady_);
    }
    for (const TouchStep& step : touchesOf(shot)) {
        touch(step.phase, step.at);
        ++lead;
    }
    ShotResult result = fly(limitFrames, observer);
    result.frames += lead;
    return result;
}

// Must follow the lifting touch directly, as the ball's motion at entry is recorded as the launch.
// If the limit runs out first, the outcome keeps its default.
ShotResult StagePlayer::fly(int limitFrames, const FlightObserver& observer) {
    memory::PlayScope scope;
    ShotResult result;
    const std::optional<BallMotion> launched = stage_->ballMotion();
    if (!stage_->probe().shot_fired || !launched) {
        result.outcome = Outcome::NotLaunched;
        return result;
    }
    result.ball = launched->position;
    result.velocity = launched->velocity;

    auto closestSoFar = [&](engine::Vec2 at) {
        const float d = std::hypot(at.x - goalPoint_.x, at.y - goalPoint_.y);
        if (d < result.closest) result.closest = d;
    };
    closestSoFar(result.ball);
    while (result.flightFrames < limitFrames) {
        advance(1);
        ++result.frames;
        ++result.flightFrames;
        const StageProbe now = stage_->probe();
        if (now.outcome == ShotOutcome::Goal) {
            result.outcome = Outcome::Goal;
            result.closest = 0.0f;
            // The body stays where the ball scored.
            if (observer) observer(stage_->ballMotion().value_or(BallMotion{}).position);
            return result;
        }
        const engine::Vec2 at = stage_->ballPicture()->getPosition();
        closestSoFar(at);
        if (observer) observer(at);
        // surelyLost() is asked only when the game itself has not yet ruled, so its verdict can
        // never replace a goal or a loss the game reported.
        if (now.outcome == ShotOutcome::Lost || (earlyLoss_ && surelyLost())) {
            result.outcome = Outcome::Lost;
            // A flight cut short by surelyLost() never counts as outlasted, since the game gave no
            // verdict on it.
            result.outlasted = now.outcome == ShotOutcome::Lost && flight_bound::outlasted(now.flight_seconds);
            return result;
        }
    }
    return result;
}

}  // namespace solver
