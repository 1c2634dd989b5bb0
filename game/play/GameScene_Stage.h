// The stage scene: one stage played in its own Box2D world, with the ball, the blocks, the goal,
// the top bar and every popup opened during play. The six stage groups share GameScene_Stage and
// differ only by their group (pictures, successor, the few rules in StageGroupRules); each group
// is a class of its own so scene dumps show which one runs.
// The scene keeps the frame and hands the rest to parts that never call it: the block-kind table
// lays the blocks (BlockKinds.h), the shot controller turns touches into the ball's start and
// impulse (ShotController.h), the shot judge tells how a shot ends and what a result popup's
// answer means (ShotJudge.h), and the top bar shows the stars, the name and the ball counter
// (StageTopBar.h); the scene carries out what they hand back.
// What others may read of a running stage comes through its const queries (probe(), the ball,
// shown(), label(): StageProbe.h); the world side (Box2D) is StageWorld.h, which this header does
// not include and which it hands out const only.
// The members are defined over files whose calls run one way, down: GameScene_StageFrame.cpp
// (init and the entry points) -> ..Blocks -> ..Outcome (the frame step and its end) -> ..Replay ->
// ..Shot -> GameScene_Stage.cpp (the helpers all share, which calls none of them); ..Physics is
// called by Frame and Outcome and calls none.
// Required for: engine (layer, input, geometry), its parts, StageProbe, the stage layouts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Layer.h"
#include "game/play/ShotController.h"
#include "game/play/ShotJudge.h"
#include "game/play/StageProbe.h"
#include "game/play/StageTopBar.h"
#include "game/popups/AddBallOfferExchange.h"
#include "game/play/layouts/StageLayout.h"
#include "game/replay/ReplayShot.h"

namespace engine {
class KeyValueStore;
class Label;
class Ref;
class Scene;
class Sprite;
}  // namespace engine
class b2Body;
class BlockBuilder;
class StageWorld;

// Where a replay leaves to when its shot ends or is skipped: the list it was chosen from, or, for a
// shot the game opened with (a link, the command line), the main menu, which also sets a new
// player's saved game up.
enum class AfterReplay : std::uint8_t { StageList, MainMenu };

// What sets one stage group apart from the others.
struct StageGroupRules {
    int group = 1;
    const char* background = "game/background.png";
    const char* menubar = "game/menubar_10.png";
    float ballButtonDivisor = 1.184f;           // the ball button at (W / d, H / 1.042)
    bool refreshBallLabelWithCheckPopup = false;  // group 1 waits for the popup's "4"
    bool bounceKineticBodies = false;           // groups 5 and 6
    bool soundOnStaticCircles = false;          // group 6 tags its static circles 1000
    bool logTouchMoves = true;                  // groups 1 to 5
    engine::Scene* (*createOwnScene)() = nullptr;   // a restart
    engine::Scene* (*createNextScene)() = nullptr;  // "next" past the group's last stage
    static StageGroupRules forGroup(int group);
};

class GameScene_Stage : public engine::Layer {
public:
    // Node tags the physics reads.
    static constexpr int kBlockTag = 1000;
    static constexpr int kBallTag = 1001;

    ~GameScene_Stage() override;
    bool init() override;

    // The stage as it stands now, read-only: the shot, the ball, what is shown.
    StageProbe probe() const;
    // The ball's picture while it is in the scene (the goal takes it away), and its body once the
    // start is chosen.
    const engine::Sprite* ballPicture() const { return ball; }
    std::optional<BallMotion> ballMotion() const;
    const engine::Node* shown(StagePart part) const;
    const engine::Label* label(StageLabel which) const;
    std::array<const engine::Sprite*, 3> starIcons() const { return top_bar_.star_icons(); }
    // Pictures are drawn for the design canvas and scaled by this (x, y).
    engine::Vec2 canvasScale() const { return {sx, sy}; }
    // Something besides the ball can move: gliding blocks, bars, rolling circles.
    bool anythingMoves() const;
    // The world, read-only, for readers that include StageWorld.h (the solver); null before init.
    const StageWorld* physics() const { return world.get(); }
    // Stops the animations no rule reads (the goal character, the markers, the intro, the go
    // sign), for players nobody watches.
    void stopDecorations();

    // Replays: the next stage scene built plays `shot` by itself (createReplayScene arms it).
    static void armNextReplay(std::optional<ReplayShot> shot, AfterReplay after = AfterReplay::StageList);
    bool isReplay() const { return replay_.has_value(); }
    // The stage laid: the replay's, else "current_stage".
    int stageNumber() const;

    // Frame.
    void init_condition();
    void init_world();
    void init_world_base();
    engine::Sprite* addNewSprite(const std::string& path, engine::Vec2 point);
    void init_blocks();
    void init_Menu();
    void init_topLabel();
    void set_ballLabel();
    void init_goal(engine::Vec2 point);
    void init_state();
    void init_stageStart(float dt);
    void menuCallback(engine::Ref* sender);
    void doNotification(engine::Ref* payload);
    void onKeyReleased(engine::KeyCode code, engine::Event* event) override;
    void exit();

    // Ball and launch.
    void createBall(float dt);
    void ballcreatedCallback(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Something paused the game under the finger: the touch ends without effect.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void remove_Node(float dt);
    void re_init();

    // The frame step: physics, sprites, bounce sound, then the goal and loss tests.
    void tick(float dt);

    // Outcomes and popup answers.
    void open_successpop(float dt);
    void doSuccess(engine::Ref* payload);
    void doFail(engine::Ref* payload);

    // Row-builders (design units, y down).
    void create_block_square_many(float start_x, float start_y, float first_slot, float end_slot,
                                  int step_x, int step_y, float width_factor, float height_factor,
                                  float angle, int dir_x, int dir_y);
    void create_block_kinetic_many(float start_x, float start_y, float first_slot, float end_slot,
                                   int step_x, int step_y, float width_factor, float height_factor,
                                   float angle, int dir_x, int dir_y, int velocity_x, int velocity_y);
    void create_block_dynamic_many(float start_x, float start_y, float first_slot, float end_slot,
                                   int step_x, int step_y, float width_factor, float height_factor,
                                   float angle, int dir_x, int dir_y, float impulse_x, float impulse_y);
    void create_block_rotation_many(float start_x, float start_y, float first_slot, float end_slot,
                                    int step_x, int step_y, float width_factor, float height_factor,
                                    float speed, int dir_x, int dir_y, float anchor_x, float anchor_y);
    void create_block_circle_many(float start_x, float start_y, float first_slot, float end_slot,
                                  int step_x, int step_y, float radius, int dir_x, int dir_y);

protected:
    explicit GameScene_Stage(int group);

    // The block-kind table's builder, laying into this stage (BlockKinds.h).
    BlockBuilder blocks();

    // One block of a row: its sprite and its bodies (window units).
    b2Body* create_block_square(double x, double y, double scale_x, double scale_y, double inv_x,
                                double inv_y, int angle);
    b2Body* create_block_kinetic(double x, double y, double scale_x, double scale_y, double inv_x,
                                 double inv_y, int angle, int velocity_x, int velocity_y);
    b2Body* create_block_dynamic(double x, double y, double scale_x, double scale_y, double inv_x,
                                 double inv_y, int angle, float impulse_x, float impulse_y);
    b2Body* create_block_circle(double x, double y, double scale_x, double scale_y, float radius);
    b2Body* create_block_rotation(float x, float y, float scale_x, float scale_y, float inv_x,
                                  float inv_y, float speed, float anchor_x, float anchor_y);

private:
    // The tests' one way to change the world under a running stage (tests/support).
    friend struct StageTestAccess;

    // State (zero until set).
    engine::Node* open_popup = nullptr;
    // The bar, the stars held, the stage's name, the ball counter and the two buttons.
    StageTopBar top_bar_;
    engine::Layer* intro_layer = nullptr;
    engine::Node* intro_node = nullptr;
    engine::Label* intro_label = nullptr;
    engine::Size win_size;
    float sx = 0.0f;
    float sy = 0.0f;
    // The Box2D world with its contact listener and the ball's body and fixture.
    std::unique_ptr<StageWorld> world;
    engine::Sprite* ball = nullptr;
    // The shot's flags and what its touches show (the hint, the ring, the arrow, the gauge, the go
    // sign).
    ShotController shot_;
    engine::Node* goal = nullptr;
    engine::KeyValueStore* store = nullptr;
    // The verdict on each shot, the stars left, the result popups and what their answers mean.
    ShotJudge judge_;
    // The fixed blocks' pictures have been put on their bodies (which never move) once.
    bool fixed_sprites_placed_ = false;

    // Replays (GameScene_StageReplay.cpp): the label and skip, the replayed touches (fed to the
    // touch handlers at the moments they were made), the end of a replay, keeping a clear.
    struct ArmedReplay {
        std::optional<ReplayShot> shot;
        AfterReplay after = AfterReplay::StageList;
    };
    static ArmedReplay& armedReplay();
    void init_replayBar();
    void playReplayTouches();
    void endReplay(float dt);
    void keepClear();
    // The clear's shot as it replays: the one just made, or the stage's kept one when the shot
    // just made flew in a world earlier balls had changed; null when there is none.
    const ReplayShot* clearToReplay() const;
    void watchReplay();
    void shareShot();
    // The shot being made: set down and launched at game frames counted from the ball being ready.
    ReplayShot shot_made_;
    int frames_since_ready_ = 0;
    // Set in a replay; the touch handlers then take only the replayed touches.
    std::optional<ReplayShot> replay_;
    AfterReplay after_replay_ = AfterReplay::StageList;
    bool replaying_touch_ = false;
    bool replay_claimed_ = false;  // the replayed touch was claimed by the began handler
    engine::Touch replay_finger_;
    // The clear can be replayed on a fresh stage (kept, and watched again as it was).
    bool shot_replayable_ = false;

    void goalReached();
    void ballLost();
    // A result popup's answer carried out; `channel` is the popup's.
    void takeStep(StageStep step, const char* channel);
    void syncSprites();
    void playBounceSounds();
    void addPopup(engine::Node* popup);
    void closeSmallPopup();
    void openPausePopup();
    void startNextStage();
    // exit(), then a fade into the scene `makeScene` builds.
    void leaveTo(const std::function<engine::Scene*()>& makeScene, float fadeSeconds);
    std::string stageText() const;

    StageGroupRules rules_;
    // The add-ball offers of the ball button and of the result popups (doAddball, doAddball_normal,
    // doAddball_check, open_ballcheckpop and the flag offer_pending live there).
    AddBallOfferExchange offer;
};

class GameScene_Stage_10 : public GameScene_Stage {
public:
    GameScene_Stage_10() : GameScene_Stage(1) {}
    static GameScene_Stage_10* create();
    static engine::Scene* createScene();
};

class GameScene_Stage_20 : public GameScene_Stage {
public:
    GameScene_Stage_20() : GameScene_Stage(2) {}
    static GameScene_Stage_20* create();
    static engine::Scene* createScene();
};

class GameScene_Stage_30 : public GameScene_Stage {
public:
    GameScene_Stage_30() : GameScene_Stage(3) {}
    static GameScene_Stage_30* create();
    static engine::Scene* createScene();
};

class GameScene_Stage_40 : public GameScene_Stage {
public:
    GameScene_Stage_40() : GameScene_Stage(4) {}
    static GameScene_Stage_40* create();
    static engine::Scene* createScene();
};

class GameScene_Stage_50 : public GameScene_Stage {
public:
    GameScene_Stage_50() : GameScene_Stage(5) {}
    static GameScene_Stage_50* create();
    static engine::Scene* createScene();
};

class GameScene_Stage_60 : public GameScene_Stage {
public:
    GameScene_Stage_60() : GameScene_Stage(6) {}
    static GameScene_Stage_60* create();
    static engine::Scene* createScene();

    // Heavy circles that roll free; only this group has them.
    void create_circle_dynamic_many(float start_x, float start_y, float first_slot, float end_slot,
                                    int step_x, int step_y, float radius, int dir_x, int dir_y,
                                    float impulse_x, float impulse_y);
    b2Body* create_circle_dynamic(double x, double y, double scale_x, double scale_y, float radius,
                                  float impulse_x, float impulse_y);
};
