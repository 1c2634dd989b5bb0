// Key codes of key-release events. The back key has one code on every backend: the phone's back
// key, Escape or Backspace on a desktop.
#pragma once

namespace engine {

enum class KeyCode {
    None,
    Back,
    Menu,
    Enter,
    Space,
    Up,
    Down,
    Left,
    Right,
};

}  // namespace engine
