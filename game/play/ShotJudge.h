// How a shot ends and what the result popups answer: the goal and loss tests of each frame, the
// stars the stage still holds, the success and fail popups, and each popup code read as the step
// the stage takes (with the saved progress it writes). It shows the clear's effect and holds the
// popups, but it leaves, restarts and opens offers through nobody: the scene does the step it
// hands back.
// Required for: engine (nodes, sprites, store), the result popups, the saved progress.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "game/play/StageProbe.h"

namespace engine {
class KeyValueStore;
class Node;
class Sprite;
}  // namespace engine

// What the stage does after a result popup's answer.
enum class StageStep : std::uint8_t {
    Stay,          // a code nobody knows
    OfferBalls,    // the add-ball offer of the result popups
    NextStage,     // "current_stage" already moved on
    MainMenu,
    StageList,
    RefreshBalls,  // the bonus ball came in
    WatchAgain,
    Share,
    Retry,         // the same stage again
    PaidRetry,     // the same stage again, its ball spent: the counter shows it first
    Continue,      // the same scene, the next shot
};

class ShotJudge {
public:
    struct Setup {
        engine::Node* layer = nullptr;  // where the effect and the popups go
        engine::Size window;
        float sx = 0.0f, sy = 0.0f;
        engine::KeyValueStore* store = nullptr;
    };
    void setUp(const Setup& setup) { setup_ = setup; }

    // A new shot waits; a launched one flies.
    void newShot() { outcome_ = ShotOutcome::Waiting; }
    void launched();

    // This frame's verdict on the ball: at the goal, off the field, out of time, or none.
    enum class Verdict : std::uint8_t { None, Goal, Lost };
    Verdict judge(const engine::Sprite& ball, const engine::Node* goal, float dt);

    // The goal: the music stops, and a clear of the newest stage (not in a replay) unlocks the
    // next one.
    void scored(bool replay);
    // The clear's sound and effect where the ball scored.
    void celebrate(engine::Vec2 at);
    // The loss: the music stops.
    void lost();
    // One star less; false when none was left to lose.
    bool loseStar();

    // The result popups, held until answered; the caller shows the one it is handed.
    engine::Node* openSuccess();
    engine::Node* openFail();
    void closeFail();

    // A popup's code as the stage's next step; the progress it costs or gains is written here.
    StageStep answerSuccess(int code);
    StageStep answerFail(int code);

    ShotOutcome outcome() const { return outcome_; }
    double flight_seconds() const { return flight_seconds_; }
    int star_count() const { return star_count_; }
    const engine::Node* success_popup() const { return success_popup_; }
    const engine::Node* fail_popup() const { return fail_popup_; }

private:
    bool ballAtGoal(const engine::Sprite& ball, const engine::Node& goal) const;
    bool ballOffField(const engine::Sprite& ball) const;

    Setup setup_;
    ShotOutcome outcome_ = ShotOutcome::Waiting;
    // Game time since the launch, while the ball flies (FlightBound.h).
    double flight_seconds_ = 0;
    int star_count_ = 3;
    engine::Node* success_popup_ = nullptr;
    engine::Node* fail_popup_ = nullptr;
};
