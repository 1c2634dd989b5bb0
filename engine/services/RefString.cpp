/*
 * Wraps a string as a Ref object and reads the integer at its start: whitespace, one optional
 * sign, then digits up to the first other character.
 */
#include "engine/services/RefString.h"

#include <cctype>
#include <climits>

namespace engine {

RefString* RefString::create(std::string text) { return makeAutoreleased<RefString>(std::move(text)); }

bool RefString::init(std::string text) {
    text_ = std::move(text);
    return true;
}

int RefString::intValue() const {
    std::size_t i = 0;
    while (i < text_.size() && std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
    bool negative = false;
    if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) {
        negative = text_[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the int range, so long digit runs clamp.
    long long value = 0;
    for (; i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i])); ++i) {
        // For "99999999999" value stops at 9999999999, after ten digits; the last digit is passed
        // over and the result clamps to INT_MAX.
        if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (text_[i] - '0');
    }
    // "-2147483648" passes through 2147483648, which needs the 64 bits, and comes out as INT_MIN.
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int RefString::intValueOf(const Ref* payload) {
    const auto* text = dynamic_cast<const RefString*>(payload);
    return text ? text->intValue() : 0;
}

}  // namespace engine
