// The engine's reference-counted string, the payload of notifications.
// Required for: Ref (the payload is retained while a notification is delivered).
#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

class RefString : public Ref {
public:
    // Autoreleased, like every create().
    static RefString* create(std::string text);

    const std::string& getString() const { return text_; }
    // The leading decimal integer ("12abc" -> 12, " -3" -> -3), clamped to the int range;
    // 0 when the text does not start with one.
    int intValue() const;
    // What a notification handler reads: the integer of a string payload; 0 for no payload or
    // any other object.
    static int intValueOf(const Ref* payload);

    bool init(std::string text);

private:
    std::string text_;
};

}  // namespace engine
