/*
 * Turns the saved newest stage into plain data for one page of buttons and into the paging limits.
 * Nothing is written to the store.
 */
#include "game/scenes/StagePage.h"

#include "engine/services/KeyValueStore.h"
#include "game/progress/SavedProgress.h"

#include <algorithm>

namespace stage_page {

Page pageOf(int page, engine::KeyValueStore& store) {
    Page out;
    out.page = page;
    const int base = 10 * page;
    out.normalPicture = "stage/" + std::to_string(base) + ".png";
    out.pressedPicture = "stage/" + std::to_string(base + 1) + ".png";
    out.disabledPicture = "stage/" + std::to_string(base + 2) + ".png";
    for (int i = 0; i < kButtons; ++i) out.buttons[i].stage = base + i;
    if (page >= kComingSoonPage) {
        out.comingSoon = true;
        return out;
    }

    // The newest unlocked stage on this page gets its number only; those before it their number,
    // the cleared mark and their stars; those after it stay locked.
    const int unlocked = SavedProgress::challengeStage(store);
    // With 34 unlocked, page 3 has newest 34, so five buttons are numbered and four cleared. Page
    // 4 gets newest 39, giving 0 and -1, so none match; page 2 is capped at ten for both.
    const int newest = unlocked >= base ? unlocked : base - 1;
    const int numbered = std::min(newest - base + 1, kButtons);
    const int cleared = std::min(newest - base, kButtons);
    for (int i = 0; i < kButtons; ++i) {
        Button& button = out.buttons[i];
        button.enabled = button.stage <= newest;
        button.number = i < numbered ? i + 1 : 0;
        button.cleared = i < cleared;
        if (button.cleared) button.stars = SavedProgress::stars(store, button.stage);
    }
    return out;
}

// Stage 34 opens page 3; 5 is raised to page 1 and 70 lowered to page 6.
int startPage(int challengeStage) { return std::clamp(challengeStage / 10, 1, kLastGroupPage); }

bool leftArrowEnabled(int page) { return page != 1; }

bool rightArrowEnabled(int page, int challengeStage) { return page != challengeStage / 10; }

}  // namespace stage_page
