// The device's calendar date in local time, as a backend reports it.
// Required for: <ctime> (the system clock that real backends install).
#pragma once

namespace engine {

struct LocalDate {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    bool operator==(const LocalDate&) const = default;
};

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDate today() = 0;
};

// The device clock in local time (what the SDL and JNI backends install).
class SystemLocalClock : public LocalClock {
public:
    LocalDate today() override;
};

}  // namespace engine
