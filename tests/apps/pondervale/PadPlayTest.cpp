// Play without a pointer, through the desktop's real input path: SDL events (keys, or the buttons
// of a virtual game controller) pushed into SDL's queue are handled by the frame loop, the
// desktop's pad and its PadPlay, which touch the game as a finger would. From the main menu the
// focus ring presses PLAY and stage 1-1's button, then each of stages 1-1 to 1-10 is cleared with
// its stored shot (levels/solutions.txt) made by keys alone (or the d-pad, the stick and A) and the
// success popup's NEXT pressed;
// on the way the back key opens the pause popup, whose ring starts on continue.
#include "apps/pondervale/DesktopPad.h"
#include "backends/sdl/SdlFrameLoop.h"
#include "backends/sdl/SdlRenderer.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/menu/MenuItem.h"
#include "engine/resources/AssetFiles.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/KeyValueStore.h"
#include "game/app/GameApp.h"
#include "game/play/GameScene_Stage.h"
#include "game/popups/Pop_game_option.h"
#include "game/popups/Pop_intro.h"
#include "game/scenes/StageScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tools/solver/Shot.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>

namespace {

using Button = desktop::PadPlay::Button;
constexpr float kFrame = 1.0f / 60.0f;

std::map<int, solver::Shot> storedShots() {
    std::map<int, solver::Shot> shots;
    std::ifstream in(std::string(PV_SOURCE_DIR) + "/levels/solutions.txt");
    for (std::string line; std::getline(in, line);) {
        if (auto s = solver::parseSolution(line)) shots[s->stage] = s->shot;
    }
    return shots;
}

GameScene_Stage* runningStage() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* stage = dynamic_cast<GameScene_Stage*>(child)) return stage;
    }
    return nullptr;
}

template <class T>
const T* findInScene(engine::Node* root) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (auto* found = dynamic_cast<const T*>(child)) return found;
        if (const T* inner = findInScene<T>(child)) return inner;
    }
    return nullptr;
}

const engine::MenuItemImage* buttonShowing(engine::Node* root, const std::string& picture) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        auto* item = dynamic_cast<const engine::MenuItemImage*>(child);
        if (item && item->getCurrentPicture() == picture) return item;
        if (const auto* inner = buttonShowing(child, picture)) return inner;
    }
    return nullptr;
}

engine::Vec2 centreOf(const engine::MenuItem* item) {
    const engine::Rect box = item->getHitBox();
    return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
}

// The real player's pieces on SDL's dummy video driver, its frames run here one at a time.
class PadPlayThrough : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // SDL's dummy video driver, asked for by name: a window and a software renderer with no
        // display and no GL (whose drivers the leak checker cannot tell from ours once unloaded).
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // SDL drops gamepad events while no window has the keyboard, and a dummy one never does.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        std::string error;
        sdl::WindowOptions options;
        options.title = "pad test";
        options.width = 288;
        options.height = 512;
        window = sdl::SdlWindow::open(options, &error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<sdl::SdlRenderer>(window->renderer(), GameApp::kDesignResolution);
        engine::setAssetRoot(PV_ASSETS_DIR);
        engine::KeyValueStore& store = engine::KeyValueStore::getInstance();
        store.setFilePath(dir.file("progress.store"));
        // Stages 1-1 to 1-10 open, balls to enter, no gift or mission on the way, no sound.
        store.setInteger("challenge_stage", 19);
        store.setInteger("current_stage", 10);
        store.setInteger("ball", 30);
        store.setBool("sound", false);
        store.setInteger("time", 99999999);
        for (const char* mission : {"30", "60", "90", "120", "150", "180"}) store.setBool(mission, true);
        store.flush();
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setView(engine::View::create("pad test", {288, 512}));
        app = std::make_unique<GameApp>();
        app->initGLContextAttrs();
        app->applicationDidFinishLaunching();
        loop = std::make_unique<sdl::SdlFrameLoop>(*window, *renderer, *app);
        pad = std::make_unique<desktop::DesktopPad>();
        loop->setInputHook([this](const SDL_Event& event) { pad->handle(event); });
        loop->addOverlay(pad.get());  // as the player has it (its frames are run below)
        if (GetParam()) plugInController();
        frames(6);
    }
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        pad.reset();
        loop.reset();
        engine::Director::getInstance().reset();
        app.reset();
    }

    void plugInController() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device), guid, sizeof guid);
        // Buttons in SDL's own order, axes as SDL numbers them.
        const std::string mapping = std::string(guid) +
                                    ",test pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,"
                                    "rightstick:b8,leftshoulder:b9,rightshoulder:b10,dpup:b11,dpdown:b12,"
                                    "dpleft:b13,dpright:b14,leftx:a0,lefty:a1,rightx:a2,righty:a3,"
                                    "lefttrigger:a4,righttrigger:a5,";
        ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_TRUE(joystick) << SDL_GetError();
        frames(2);  // the device's arrival reaches the pad
    }

    // As the loop's frames: the events, then (unless the game is in the background) the frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop->handleEvents();
            if (!engine::Director::getInstance().isAnimating()) continue;
            pad->update(kFrame);
            engine::Director::getInstance().mainLoop(kFrame);
        }
    }
    bool waitFor(const std::function<bool()>& done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    // A button pressed and let go, a frame each: a key, or the controller's.
    void tap(Button b) {
        hold(b, true);
        frames(1);
        hold(b, false);
        frames(1);
    }
    void hold(Button b, bool down) {
        if (GetParam()) {
            static const std::map<Button, int> buttons = {
                {Button::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {Button::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
                {Button::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},     {Button::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                {Button::Action, SDL_CONTROLLER_BUTTON_A}};
            SDL_JoystickSetVirtualButton(joystick, buttons.at(b), down ? 1 : 0);
            return;
        }
        static const std::map<Button, SDL_Keycode> keys = {{Button::Left, SDLK_LEFT}, {Button::Right, SDLK_RIGHT},
                                                           {Button::Up, SDLK_UP},     {Button::Down, SDLK_DOWN},
                                                           {Button::Action, SDLK_SPACE}};
        pushKey(keys.at(b), down);
    }
    void pushKey(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.windowID = SDL_GetWindowID(window->window());
        SDL_PushEvent(&event);
    }
    // The back button pressed and let go, and `after` frames run.
    void back(int after = 2) {
        if (GetParam()) {
            SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 1);
            frames(1);
            SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, 0);
        } else {
            pushKey(SDLK_ESCAPE, true);
            frames(1);
            pushKey(SDLK_ESCAPE, false);
        }
        frames(after);
    }

    // Moves the ring with the arrows until it stands on the button, then presses it.
    void pressButton(const engine::MenuItem* target, const char* what) {
        ASSERT_TRUE(target) << what << " is not there";
        const engine::Vec2 goal = centreOf(target);
        for (int i = 0; i < 30 && pad->play().focused() != target; ++i) {
            const engine::MenuItem* at = pad->play().focused();
            ASSERT_TRUE(at) << "no ring on the way to " << what;
            const engine::Vec2 from = centreOf(at);
            const float dx = goal.x - from.x, dy = goal.y - from.y;
            tap(std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? Button::Right : Button::Left)
                                              : (dy > 0 ? Button::Up : Button::Down));
        }
        ASSERT_EQ(pad->play().focused(), target) << "the ring never reached " << what;
        tap(Button::Action);
    }
    void pressButtonAt(engine::Vec2 point, const char* what) {
        const engine::MenuItem* target = nullptr;
        waitFor([&] {
            frames(1);  // the ring finds its buttons once the scene runs
            target = itemAt(point);
            return target && pad->play().focused();
        }, 300);
        pressButton(target, what);
    }
    static const engine::MenuItem* itemAt(engine::Vec2 point) {
        return itemWhere([&](const engine::MenuItem& item) { return item.getHitBox().containsPoint(point); });
    }
    // The first shown button of the running scene that `wanted` takes.
    static const engine::MenuItem* itemWhere(const std::function<bool(const engine::MenuItem&)>& wanted) {
        std::function<const engine::MenuItem*(engine::Node*)> search = [&](engine::Node* node) -> const engine::MenuItem* {
            for (engine::Node* child : node->getChildren()) {
                auto* item = dynamic_cast<const engine::MenuItem*>(child);
                if (item && item->isVisible() && wanted(*item)) return item;
                if (const engine::MenuItem* inner = search(child)) return inner;
            }
            return nullptr;
        };
        engine::Scene* scene = engine::Director::getInstance().getRunningScene();
        return scene ? search(scene) : nullptr;
    }

    // The stored shot by buttons alone: slide, fix, turn (or aim with the gamepad's stick), charge to
// full, let go.
    void shoot(int stage, const solver::Shot& shot) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        ASSERT_TRUE(waitFor([] { return runningStage() && runningStage()->probe().ball_ready; }, 600));
        const float startX = runningStage()->ballPicture()->getPosition().x;
        const long slides = std::lround((shot.start_x - startX) / desktop::PadPlay::kSlideStep);
        for (long i = 0; i < std::labs(slides); ++i) tap(slides > 0 ? Button::Right : Button::Left);
        tap(Button::Action);
        ASSERT_TRUE(runningStage()->probe().position_chosen);
        EXPECT_NEAR(runningStage()->ballPicture()->getPosition().x, shot.start_x, 0.01f);

        const engine::Vec2 ball = runningStage()->ballPicture()->getPosition();
        const float aim = std::atan2(shot.release.x - ball.x, shot.release.y - ball.y) * 180.0f / 3.14159265f;
        long turns = 0, fine = 0;
        if (GetParam()) {
            // The stick aims at once; let go, the aim stays.
            const float radians = aim * 3.14159265f / 180.0f;
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(std::sin(radians) * 32767));
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-std::cos(radians) * 32767));
            frames(2);
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
            SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
            frames(1);
        } else {
            turns = std::lround(std::trunc(aim / desktop::PadPlay::kTurnStep));
            for (long i = 0; i < std::labs(turns); ++i) tap(turns > 0 ? Button::Right : Button::Left);
            fine = std::lround((std::fabs(aim) - std::labs(turns)) / desktop::PadPlay::kFineTurnStep);
            for (long i = 0; i < fine; ++i) tap(Button::Down);  // lower, away from straight up
        }
        EXPECT_NEAR(pad->play().aimDegrees(), aim, desktop::PadPlay::kFineTurnStep / 2 + 0.01f);

        hold(Button::Action, true);
        frames(1);
        const GameScene_Stage* aiming = runningStage();
        const float sy = aiming->canvasScale().y;
        ASSERT_TRUE(aiming->shown(StagePart::DirectionArrow) && aiming->shown(StagePart::PowerGauge))
            << "no arrow and gauge while aiming";
        EXPECT_NEAR(aiming->shown(StagePart::DirectionArrow)->getScaleY(), sy, 0.01f);  // at its drawn length
        frames(static_cast<int>(desktop::PadPlay::kChargeSeconds * 60) + 3);
        // Charged, the arrow is three times its length as a long drag makes it, the gauge with it.
        const GameScene_Stage* charged = runningStage();
        EXPECT_NEAR(charged->shown(StagePart::DirectionArrow)->getScaleY(), 3 * sy, 0.01f);
        EXPECT_NEAR(charged->shown(StagePart::PowerGauge)->getScaleY(), 3 * sy / 4, 0.01f);
        hold(Button::Action, false);
        frames(1);
        ASSERT_TRUE(runningStage()->probe().shot_fired);
        int flight = 0;
        ASSERT_TRUE(waitFor([&] { return ++flight && runningStage()->probe().outcome != ShotOutcome::Flying; }, 600));
        EXPECT_EQ(runningStage()->probe().outcome, ShotOutcome::Goal);
        const std::string aimed = GetParam() ? "the stick" : std::to_string(std::labs(turns)) + " x " +
                                                                 (turns > 0 ? "right" : "left") + " and " +
                                                                 std::to_string(fine) + " x down";
        std::printf("%s: stage %d-%d: %ld x %s, fixed, aimed by %s (%.2f deg), charged, %s after %d frames\n",
                    GetParam() ? "gamepad" : "keys", stage / 10, stage % 10 + 1, std::labs(slides),
                    slides > 0 ? "right" : "left", aimed.c_str(), pad->play().aimDegrees(),
                    runningStage()->probe().outcome == ShotOutcome::Goal ? "goal" : "no goal", flight);
    }

    testsupport::TempDir dir;
    testsupport::LogCapture quiet;
    std::unique_ptr<sdl::SdlWindow> window;
    std::unique_ptr<sdl::SdlRenderer> renderer;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<sdl::SdlFrameLoop> loop;
    std::unique_ptr<desktop::DesktopPad> pad;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

// A press in the very frame after a popup closed presses the button the ring moves to (PLAY, where
// it starts on the menu), as a press a frame later does: it is not spent on finding the ring a
// button in place of the closed popup's.
TEST_P(PadPlayThrough, APressJustAfterAPopupClosedPressesWhereTheRingGoes) {
    const engine::MenuItem* introButton = nullptr;
    ASSERT_TRUE(waitFor([&] {
        introButton = itemWhere([](const engine::MenuItem& item) { return item.getTag() == 2; });  // the menu's intro
        return introButton && pad->play().focused();
    }, 300));
    pressButton(introButton, "the intro's button");
    ASSERT_TRUE(waitFor([] { return findInScene<Pop_intro>(engine::Director::getInstance().getRunningScene()); }, 60));
    frames(60);  // its entrance
    back(1);     // the popup closes in this frame
    ASSERT_FALSE(findInScene<Pop_intro>(engine::Director::getInstance().getRunningScene()));
    tap(Button::Action);
    EXPECT_TRUE(waitFor([] { return findInScene<StageScene>(engine::Director::getInstance().getRunningScene()); }, 120))
        << "the press after the intro closed opened no stage list";
}

TEST_P(PadPlayThrough, ClearsStages1To10FromTheMenuWithoutAPointer) {
    const std::map<int, solver::Shot> shots = storedShots();
    pressButtonAt({96, 194}, "PLAY");
    pressButtonAt({37.6f, 281.3f}, "stage 1-1's button");
    for (int stage = 10; stage <= 19; ++stage) {
        ASSERT_TRUE(waitFor([] { return runningStage() != nullptr; }, 300));
        ASSERT_EQ(engine::KeyValueStore::getInstance().getInteger("current_stage"), stage);
        if (stage == 12) {
            // The back key pauses; the ring starts on continue, which goes on.
            ASSERT_TRUE(waitFor([] { return runningStage()->probe().ball_ready; }, 600));
            back();
            const engine::Node* popup = runningStage()->shown(StagePart::SmallPopup);
            ASSERT_TRUE(findInScene<Pop_game_option>(const_cast<engine::Node*>(popup)))
                << "the back key opened no pause popup";
            frames(1);
            const auto* resume = buttonShowing(const_cast<engine::Node*>(popup), "pop_game_option/continue_0.png");
            EXPECT_EQ(pad->play().focused(), resume);
            tap(Button::Down);
            EXPECT_NE(pad->play().focused(), resume);
            EXPECT_TRUE(pad->play().ringShown());
            pressButton(resume, "continue");
            frames(2);
            EXPECT_FALSE(runningStage()->shown(StagePart::SmallPopup));
        }
        shoot(stage, shots.at(stage));
        if (HasFatalFailure() || stage == 19) return;
        ASSERT_TRUE(waitFor([] { return runningStage()->shown(StagePart::SuccessPopup) != nullptr; }, 300));
        frames(120);  // its entrance
        engine::Node* popup = const_cast<engine::Node*>(runningStage()->shown(StagePart::SuccessPopup));
        pressButton(buttonShowing(popup, "pop_game_success/next_0.png"), "NEXT");
        frames(2);
    }
}

TEST_P(PadPlayThrough, LosingTheFocusMidShotLetsGoOfItAndThePlayerGoesOnWithTheSameButtons) {
    loop->setPauseCard([](engine::Renderer&, engine::Size) {});
    pressButtonAt({96, 194}, "PLAY");
    pressButtonAt({37.6f, 281.3f}, "stage 1-1's button");
    ASSERT_TRUE(waitFor([] { return runningStage() && runningStage()->probe().ball_ready; }, 900));
    for (int i = 0; i < 6; ++i) tap(Button::Right);
    tap(Button::Action);
    tap(Button::Right);
    hold(Button::Action, true);
    frames(20);
    ASSERT_TRUE(runningStage()->shown(StagePart::DirectionArrow));
    auto windowEvent = [this](Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(window->window());
        SDL_PushEvent(&event);
        frames(1);
    };
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(loop->isHeld());
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    hold(Button::Action, false);  // let go while held: no launch, and no answer to the card
    frames(2);
    EXPECT_TRUE(loop->isHeld());
    tap(Button::Action);  // the answer: it goes on, and the press reaches nothing else
    EXPECT_FALSE(loop->isHeld());
    frames(2);
    EXPECT_FALSE(runningStage()->probe().shot_fired);
    EXPECT_FALSE(runningStage()->shown(StagePart::DirectionArrow)) << "the aim was let go with the focus";

    // The same buttons aim afresh: straight up from 156 clears stage 1-1.
    tap(Button::Left);
    EXPECT_NEAR(pad->play().aimDegrees(), 0.0f, 0.01f);
    hold(Button::Action, true);
    frames(70);
    hold(Button::Action, false);
    frames(1);
    ASSERT_TRUE(runningStage()->probe().shot_fired);
    EXPECT_TRUE(waitFor([] { return runningStage()->probe().outcome == ShotOutcome::Goal; }, 300));
}

INSTANTIATE_TEST_SUITE_P(ByKeysAndByGamepad, PadPlayThrough, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Gamepad" : "Keys"; });

}  // namespace
