// The headless clock: the same local date all run long, as the script sets it.
// Required for: LocalClock.
#pragma once

#include "engine/platform/LocalClock.h"

namespace headless {

class FixedLocalClock : public engine::LocalClock {
public:
    explicit FixedLocalClock(engine::LocalDate date = {2025, 1, 1}) : date_(date) {}
    engine::LocalDate today() override { return date_; }
    void setDate(engine::LocalDate date) { date_ = date; }

private:
    engine::LocalDate date_;
};

}  // namespace headless
