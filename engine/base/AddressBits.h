// A set of addresses kept as 64 bits, one per hash of an address: it answers "maybe held" or
// "surely not", so a list keyed by owner can pass over an owner with nothing in it (most nodes of
// a subtree being entered, left or cleaned up) without a look at every entry.
// Required for: the scheduler, the action manager and the event dispatcher.
#pragma once

#include <cstdint>

namespace engine {

class AddressBits {
public:
    void add(const void* address) { bits_ |= bitOf(address); }
    bool mayHold(const void* address) const { return (bits_ & bitOf(address)) != 0; }
    // Before adding back what is still held.
    void clear() { bits_ = 0; }

private:
    static std::uint64_t bitOf(const void* address) {
        const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        return std::uint64_t{1} << ((value >> 4) * 0x9E3779B97F4A7C15u >> 58);
    }

    std::uint64_t bits_ = 0;
};

}  // namespace engine
