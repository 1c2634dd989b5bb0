// The numbers of the top bars (ball count, star total, next goal) sit in panels between buttons:
// a number that would run past its room is drawn smaller instead of over its neighbours.
// Required for: the stage list's and the stage's top bars. Depends on the engine's Label.
#pragma once

#include <string>

namespace engine {
class Label;
}

// Sets `text` at the scale (scaleX, scaleY), shrunk evenly when the text would be wider than
// `maxWidth` window units.
void setCounterText(engine::Label* label, const std::string& text, float scaleX, float scaleY, float maxWidth);
