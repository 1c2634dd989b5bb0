/*
 * Turns SDL's key and gamepad events into presses, releases and stick positions for PadPlay. Keys
 * and pad buttons are first mapped to the same five buttons, so PadPlay needn't know which device
 * was used. Controllers are opened and closed as their device events arrive, and stick events
 * count only for those held in the map.
 */
#include "apps/pondervale/DesktopPad.h"

#include "engine/base/Log.h"

#include <optional>

namespace desktop {

namespace {
// Takes the key's code, not its place on the keyboard, so the letters follow the player's layout.
// Other keys give nullopt and are ignored by handle().
std::optional<PadPlay::Button> keyButton(SDL_Keycode key) {
    switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
        return PadPlay::Button::Left;
    case SDLK_RIGHT:
    case SDLK_d:
        return PadPlay::Button::Right;
    case SDLK_UP:
    case SDLK_w:
        return PadPlay::Button::Up;
    case SDLK_DOWN:
    case SDLK_s:
        return PadPlay::Button::Down;
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return PadPlay::Button::Action;
    default:
        return std::nullopt;
    }
}

std::optional<PadPlay::Button> padButton(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadPlay::Button::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadPlay::Button::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadPlay::Button::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadPlay::Button::Down;
    case SDL_CONTROLLER_BUTTON_A:
        return PadPlay::Button::Action;
    default:
        return std::nullopt;
    }
}

// Full tilt one way gives exactly 1; the other way ends at -32768, a hair beyond -1.
float axis(Sint16 value) { return static_cast<float>(value) / 32767.0f; }
}  // namespace

DesktopPad::DesktopPad() {
    // Without gamepad support the keys still play.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started_) engine::log("PAD: no gamepads (%s)", SDL_GetError());
}

DesktopPad::~DesktopPad() {
    // Controllers are closed while the subsystem is still running, and it is shut down only if
    // this object started it.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopPad::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Only the first press and the release pass; the system's repeats would otherwise arrive
        // as extra presses.
        if (event.key.repeat) return;  // held keys repeat on their own clock
        if (const auto b = keyButton(event.key.keysym.sym)) {
            event.type == SDL_KEYDOWN ? play_.press(*b) : play_.release(*b);
        }
        return;
    case SDL_MOUSEBUTTONDOWN:
        play_.pointerUsed();
        return;
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            // An added event carries a device index, but removal and axis events carry the
            // instance id, so the map is keyed by that id.
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            engine::log("gamepad plugged in: %s", SDL_GameControllerName(controller));
        }
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
            SDL_GameControllerClose(found->second);
            controllers_.erase(found);
            // A removed controller sends no more axis events, so a stick that was tilted when
            // unplugged is centred here.
            play_.setStick(0, 0);
        }
        return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto b = padButton(event.cbutton.button)) {
            event.type == SDL_CONTROLLERBUTTONDOWN ? play_.press(*b) : play_.release(*b);
        }
        return;
    case SDL_CONTROLLERAXISMOTION: {
        auto found = controllers_.find(event.caxis.which);
        // Motion from a controller that was never opened, or is already closed, is dropped.
        if (found == controllers_.end()) return;
        if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
        // The event tells of one axis, but setStick() takes both, so both are read afresh from the
        // controller.
        SDL_GameController* c = found->second;
        // SDL's y grows downwards; the aim's grows up.
        play_.setStick(axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                       -axis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)));
        return;
    }
    default:
        return;
    }
}

}  // namespace desktop
