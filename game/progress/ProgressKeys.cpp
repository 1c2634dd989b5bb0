/*
 * Builds storage keys from numbers and packs a date into one integer, with two decimal digits each
 * for month and day.
 */
#include "game/progress/ProgressKeys.h"

namespace ProgressKey {

std::string star(int stage) { return "star" + std::to_string(stage); }

std::string mission(int threshold) { return std::to_string(threshold); }

}  // namespace ProgressKey

int dayStamp(const engine::LocalDate& date) { return date.year * 10000 + date.month * 100 + date.day; }
