/*
 * Drives a stage scene frame by frame and reports how a shot ends. start builds the scene and runs
 * it until the ball is ready; advance lets time pass; play queues the touches and then watches the
 * flight until a goal, a loss or the frame limit. start must have returned true before the other
 * calls that run or inspect the scene, and a new start is needed after play. The director, the
 * store and the audio manager are shared by the whole process, so players in one process would
 * disturb each other.
 */
#include "tools/solver/StagePlayer.h"

#include <box2d/box2d.h>

#include <cmath>

#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/AudioManager.h"
#include "game/play/GameScene_Stage.h"
#include "game/play/StageScenes.h"
#include "game/progress/ProgressKeys.h"

namespace solver {

namespace {

// Bounds the wait in start, so a stage whose ball never gets ready gives false instead of looping
// forever.
constexpr int kMaxFramesToReady = 10 * 60;

void setUpWindow() {
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::View* view = engine::View::create("solver", engine::Size(288, 512));
    // The design size equals the window size, so touch points and node positions share one scale.
    view->setDesignResolutionSize(288, 512, engine::ResolutionPolicy::ExactFit);
    director.setView(view);
}

}  // namespace

StagePlayer::StagePlayer(const std::string& assetRoot, const std::string& storeDir)
    : backend_(std::make_unique<headless::HeadlessBackend>()) {
    engine::setLogToStderr(false);
    engine::setAssetRoot(assetRoot);
    engine::KeyValueStore::getInstance().setFilePath(storeDir + "/" + engine::kStoreFileName);
    AudioManager::getAudioInstance()->setisSoundOn(false);
}

StagePlayer::~StagePlayer() {
    // The scene is let go before the director is reset, and both happen while backend_ is still
    // alive, since members are destroyed after this body.
    scene_ = nullptr;
    engine::Director::getInstance().reset();
}

bool StagePlayer::start(int stageNumber) {
    // stage_ is a plain pointer to a child of the scene that scene_ keeps alive, so the two are
    // cleared together; if the build fails below, both stay null.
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
    // Calls frame rather than advance, so these frames count towards framesToReady_ and
    // framesSinceReady_ starts from 0 when the ball is ready.
    while (!stage_->ball_ready) {
        if (framesToReady_ >= kMaxFramesToReady) return false;
        frame();
        ++framesToReady_;
    }
    landed_ = stage_->ball->getPosition();
    // Without a goal the point lies far outside the field, so the clearance test in surelyLost
    // passes and no flight seems to come near it.
    goalPoint_ = stage_->goal ? stage_->goal->getPosition() : engine::Vec2{-1e6f, -1e6f};
    return true;
}

// Leaves framesSinceReady_ alone: advance adds to it, but the touches and flight frames of play do
// not.
void StagePlayer::frame() {
    backend_->runFrames(1);
    if (!animated_) stillDecorations();
}

// Repeated after every frame, because an action may be started at any time; nodes that are absent
// are skipped.
void StagePlayer::stillDecorations() {
    engine::Node* decorations[] = {stage_->goal, stage_->start_marker, stage_->intro_node, stage_->intro_label,
                                   stage_->go_node};
    for (engine::Node* node : decorations) {
        if (node && node->getNumberOfRunningActions() > 0) node->stopAllActions();
    }
}

void StagePlayer::advance(int frames) {
    for (int i = 0; i < frames; ++i) frame();
    framesSinceReady_ += frames;
}

void StagePlayer::drawnFrame(engine::Renderer& renderer) {
    engine::Director& director = engine::Director::getInstance();
    // The renderer is attached for this one frame only, so later frames run without drawing.
    director.setRenderer(&renderer);
    advance(1);
    director.setRenderer(nullptr);
}

bool StagePlayer::hasMovingBodies() const {
    for (b2Body* body = stage_->world->GetBodyList(); body; body = body->GetNext()) {
        // Goes by body type, not speed: a dynamic or kinematic body that happens to be at rest
        // still counts.
        if (body != stage_->ball_body && body->GetType() != b2_staticBody) return true;
    }
    return false;
}

namespace {

// Does any fixture but the ball's own lie on the segment from a to b?
class AnyFixture : public b2RayCastCallback {
public:
    explicit AnyFixture(const b2Fixture* ball) : ball_(ball) {}
    // Box2D acts on the returned value: -1 ignores the fixture and carries on along the ray, 0
    // ends the cast.
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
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
    // Projects p onto the line and clamps to the ends. For p (5, 3) and a segment from (0, 0) to
    // (4, 0), t is 20 / 16, clamped to 1, so the distance is taken to (4, 0): about 3.16. A
    // segment of no length counts as its point a.
    float t = len2 > 0 ? ((p.x - a.x) * abx + (p.y - a.y) * aby) / len2 : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    const float dx = a.x + t * abx - p.x, dy = a.y + t * aby - p.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

// Extends the ball's present velocity in a straight line until it is out of the field and returns
// true only if every test finds that line clear. Any doubt returns false, which costs more
// simulated frames but leaves the verdict to the game.
bool StagePlayer::surelyLost() const {
    if (!stage_->ball_body) return false;
    const b2Vec2 v = stage_->ball_body->GetLinearVelocity();
    const float speed = v.Length();
    // A slow ball is not judged; this also keeps the later division by speed away from zero.
    if (speed < 1.0f) return false;
    const float ppm = GameScene_Stage::kPixelsPerMetre;
    const engine::Size ballSize = stage_->ball->getContentSize();
    const engine::Size win = stage_->win_size;
    const b2Vec2 p = stage_->ball_body->GetPosition();

    // How long until the ball is past the loss lines (the game's own test, in metres).
    double reach = 1e9;
    const double left = -ballSize.width / ppm, right = (win.width + ballSize.width) / ppm;
    const double top = (win.height + ballSize.height) / ppm;
    // Keeps the earliest crossing. With 8 m to the right line at 4 m/s and 12 m to the top line at
    // 3 m/s, the times are 2 s and 4 s, so reach is 2.
    if (v.x > 0) reach = std::min(reach, (right - p.x) / v.x);
    if (v.x < 0) reach = std::min(reach, (left - p.x) / v.x);
    if (v.y > 0) reach = std::min(reach, (top - p.y) / v.y);
    if (reach >= 1e9 || v.y <= 0) return false;  // a ball going down meets the ground first
    // The extra 0.05 s puts the end of the line just beyond the loss line.
    const float seconds = static_cast<float>(reach + 0.05);
    const b2Vec2 end = p + seconds * v;

    // The goal box is a ball-sized box on the goal point; keep well clear of it.
    const float goalClearance = ballSize.width * stage_->sx * 1.5f + 2.0f;
    if (distanceToSegment(goalPoint_, {p.x * ppm, p.y * ppm}, {end.x * ppm, end.y * ppm}) < goalClearance) {
        return false;
    }
    const float radius = stage_->ball_fixture->GetShape()->m_radius + 0.05f;
    const engine::Vec2 a{p.x, p.y}, b{end.x, end.y};

    // Moving bodies: a bar stays on the disc its pivot pins it to; anything else may travel at
    // twice the fastest speed in the world (a heavy block can pass on at most that much) until the
    // ball is out, so keep the ball's line clear of where it could be by then.
    float fastest = 0;
    for (b2Body* body = stage_->world->GetBodyList(); body; body = body->GetNext()) {
        if (body != stage_->ball_body && body->GetType() != b2_staticBody)
            fastest = std::max(fastest, body->GetLinearVelocity().Length());
    }
    for (b2Body* body = stage_->world->GetBodyList(); body; body = body->GetNext()) {
        if (body == stage_->ball_body || body->GetType() == b2_staticBody) continue;
        b2AABB box;
        // An inside-out box, so the first Combine simply takes over the fixture's bounds.
        box.lowerBound.Set(1e9f, 1e9f);
        box.upperBound.Set(-1e9f, -1e9f);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) box.Combine(f->GetAABB(0));
        const b2JointEdge* pin = body->GetJointList();
        if (pin && pin->other->GetType() == b2_staticBody) {
            const b2Vec2 pivot = pin->joint->GetAnchorA();
            float arm = 0;
            // The farthest corner from the pivot bounds the body at every angle: a corner 3 across
            // and 4 up gives an arm of 5.
            for (const b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                                        b2Vec2(box.upperBound.x, box.lowerBound.y)})
                arm = std::max(arm, (corner - pivot).Length());
            if (distanceToSegment({pivot.x, pivot.y}, a, b) < arm + radius + 0.1f) return false;
        } else {
            // The distance the body might cover, plus the ball's size and a margin: at 2 m/s for
            // 1.5 s with a radius of 0.25 the box grows by 6.35 m on each side.
            const float grow = 2.0f * fastest * seconds + radius + 0.1f;
            const b2Vec2 c = box.GetCenter();
            const b2Vec2 half = box.GetExtents() + b2Vec2(grow, grow);
            // The segment against the grown box (slab test).
            float t0 = 0, t1 = 1;
            bool apart = false;
            // Each axis narrows t0..t1, the stretch of the line between the box's two faces; once
            // it is empty, line and box are apart. With from = -5, d = 10 and h = 2, the line is
            // inside from 0.3 to 0.7.
            for (int axis = 0; axis < 2 && !apart; ++axis) {
                const float from = axis ? a.y - c.y : a.x - c.x;
                const float d = axis ? b.y - a.y : b.x - a.x;
                const float h = axis ? half.y : half.x;
                // Along this axis the line does not move, so dividing by d is impossible and its
                // fixed position alone decides.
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
        const b2Vec2 offset = (radius * static_cast<float>(i) / 2.0f) * across;
        AnyFixture probe(stage_->ball_fixture);
        stage_->world->RayCast(&probe, p + offset, end + offset);
        if (probe.hit) return false;
    }
    return true;
}

ShotResult StagePlayer::play(const Shot& shot, int limitFrames, const FlightObserver& observer) {
    ShotResult result;
    // Waits only for the part of the delay not yet run; in a scene already advanced to the shot's
    // moment nothing is added.
    if (shot.delay > framesSinceReady_) {
        result.frames += shot.delay - framesSinceReady_;
        advance(shot.delay - framesSinceReady_);
    }
    engine::Director& director = engine::Director::getInstance();
    // One touch per frame, so the scene runs a frame between any two of them.
    for (const TouchStep& step : touchesOf(shot)) {
        director.queueTouch(step.phase, step.at);
        frame();
        ++result.frames;
    }
    // Checked before anything reads the body, which may not exist if the touches fired no shot.
    if (!stage_->shot_fired || !stage_->ball_body) {
        result.outcome = Outcome::NotLaunched;
        return result;
    }
    const float ppm = GameScene_Stage::kPixelsPerMetre;
    const b2Vec2 launchedAt = stage_->ball_body->GetPosition();
    result.ball = {launchedAt.x * ppm, launchedAt.y * ppm};
    const b2Vec2 v = stage_->ball_body->GetLinearVelocity();
    result.velocity = {v.x, v.y};

    auto closestSoFar = [&](engine::Vec2 at) {
        const float d = std::hypot(at.x - goalPoint_.x, at.y - goalPoint_.y);
        if (d < result.closest) result.closest = d;
    };
    closestSoFar(result.ball);
    // The limit is tested before a frame runs, so a goal or loss on the very last allowed frame
    // still counts.
    while (result.flightFrames < limitFrames) {
        frame();
        ++result.frames;
        ++result.flightFrames;
        // Must come before the position is read below, because the ball pointer is null once the
        // goal has taken it.
        if (!stage_->ball) {  // the goal takes the ball away
            result.outcome = Outcome::Goal;
            result.closest = 0.0f;
            // The body stays where the ball scored.
            const b2Vec2 scored = stage_->ball_body->GetPosition();
            if (observer) observer({scored.x * ppm, scored.y * ppm});
            return result;
        }
        const engine::Vec2 at = stage_->ball->getPosition();
        closestSoFar(at);
        if (observer) observer(at);
        // The observer has already had this frame's point, so a drawn path includes the last one.
        // surelyLost runs only when the game has not declared the loss itself.
        if (stage_->fail_popup || (earlyLoss_ && surelyLost())) {
            result.outcome = Outcome::Lost;
            return result;
        }
    }
    // The limit ran out: outcome keeps its default, Flying, and closest holds the nearest
    // approach.
    return result;
}

}  // namespace solver
