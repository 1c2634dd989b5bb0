/*
 * Announces the pause first, then builds a dimmed menu whose items all report to menuCallback by
 * tag. Continue, main and stage leave through leaveAndPost with a code for the stage scene, while
 * the sound switch and exit are handled without a post. The sound item is a toggle that keeps its
 * own picture state, so it has to start in step with the stored setting.
 */
#include "game/popups/Pop_game_option.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/services/KeyValueStore.h"
#include "game/bridge/JNI_Source.h"
#include "game/progress/Channels.h"
#include "game/progress/ProgressKeys.h"
#include "game/audio/SoundSwitch.h"

#include <string>

Pop_game_option* Pop_game_option::create() {
    return engine::makeAutoreleased<Pop_game_option>();
}

engine::Scene* Pop_game_option::createScene() {
    return wrapInScene(create());
}

bool Pop_game_option::init() {
    if (!initFrame("Pop_game_option")) return false;
    // The stage scene observes before it creates us and pauses the engine on this code, so the
    // stage is frozen before the popup's first frame.
    post(Channel::notification, PauseCode::Pause);
    addDimming(125);
    addBaseButton(this, TagBase);
    addPicture(this, "option_menu.png", {720.0f, 1280.0f});

    // The toggle shows the current switch first; each press moves it on before the callback.
    auto* soundOn = engine::MenuItemImage::create(folder() + "sound_on_0.png", folder() + "sound_on_1.png", nullptr);
    // Neither picture gets a callback of its own; the toggle that holds them reports the press.
    auto* soundOff = engine::MenuItemImage::create(folder() + "sound_off_0.png", folder() + "sound_off_1.png", nullptr);
    // The stored switch is read once, only to choose the starting picture. With sound on the order
    // is on, off, so the first press shows off; with sound off the order is reversed.
    const bool soundIsOn = engine::KeyValueStore::getInstance().getBool(ProgressKey::sound);
    auto* sound = engine::MenuItemToggle::createWithCallback([this](engine::Ref* sender) { menuCallback(sender); },
                                                             soundIsOn ? std::vector<engine::MenuItem*>{soundOn, soundOff}
                                                                       : std::vector<engine::MenuItem*>{soundOff, soundOn});
    sound->setScale(sx, sy);
    // The tag goes on the toggle rather than on its two pictures, because the toggle is the sender
    // that menuCallback examines.
    sound->setTag(TagSound);

    // All five items belong to one menu so that a single alignment call spaces them; the list
    // order is the order on screen.
    auto* menu = engine::Menu::create({makeButton("continue", TagContinue), makeButton("main", TagMain),
                                       makeButton("stage", TagStage), sound,
                                       makeButton("exit", TagExit)});
    menu->alignItemsVertically();
    menu->setPosition(at(720.0f, 1163.64f));
    addChild(menu, 10);
    return true;
}

void Pop_game_option::menuCallback(engine::Ref* sender) {
    switch (static_cast<engine::Node*>(sender)->getTag()) {
        case TagContinue:
            playSound("sound/button_normal.wav");
            leaveAndPost(Channel::notification, PauseCode::Continue);
            break;
        case TagMain:
            playSound("sound/button_normal.wav");
            leaveAndPost(Channel::notification, PauseCode::Menu);
            break;
        case TagStage:
            playSound("sound/button_normal.wav");
            leaveAndPost(Channel::notification, PauseCode::StageList);
            break;
        case TagSound:
            // The popup stays open after this press, so the player can switch the sound back and
            // forth. The track named here is the stage's own music.
            toggleSoundSwitch("sound/background_game.mp3");
            break;
        case TagExit:
            // Quitting goes directly to the Java bridge, without a click sound or a code for the
            // stage scene.
            JNI_Source::Exit();
            break;
        default:
            break;
    }
}
