/*
 * Builds the text keys for stars and missions, sums the stars and packs a date into one number
 * that can be compared.
 */
#include "game/progress/ProgressKeys.h"

namespace ProgressKey {

std::string star(int stage) { return "star" + std::to_string(stage); }

std::string mission(int threshold) { return std::to_string(threshold); }

}  // namespace ProgressKey

int starTotal(const engine::KeyValueStore& store) {
    int total = 0;
    for (int stage = StageNumber::first; stage <= StageNumber::last; ++stage) {
        total += store.getInteger(ProgressKey::star(stage));
    }
    return total;
}

// Month and day stay below 100, so neither spills into the next field: month 12, day 31 adds 1231.
int dayStamp(const engine::LocalDate& date) { return date.year * 10000 + date.month * 100 + date.day; }
