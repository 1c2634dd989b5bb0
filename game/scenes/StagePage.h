// What one page of the stage list shows, worked out from the saved progress alone: the pictures
// of its ten buttons, which of them are open, and on each the in-group number, the cleared mark
// and the best stars; page 7 is the coming-soon page. Also the list's paging: the page it opens
// on and when its arrows are enabled. StageScene_Label and StageScene lay these out; nothing
// here makes a node.
// Required for: KeyValueStore; SavedProgress.
#pragma once

#include <array>
#include <string>

namespace engine {
class KeyValueStore;
}

namespace stage_page {

inline constexpr int kButtons = 10;
inline constexpr int kPerRow = 5;
inline constexpr int kLastGroupPage = 6;
inline constexpr int kComingSoonPage = 7;

struct Button {
    int stage = 0;          // also the button's tag
    bool enabled = false;   // unlocked
    int number = 0;         // the in-group number it shows, 1 to 10; 0: none
    bool cleared = false;   // the cleared mark
    int stars = 0;          // the best stars shown under the mark, 1 to 3; 0: no star picture
};

struct Page {
    int page = 0;
    // Every button of a page uses the pictures of the page's first three stages.
    std::string normalPicture, pressedPicture, disabledPicture;
    bool comingSoon = false;
    std::array<Button, kButtons> buttons{};  // row 0 left to right, then row 1
};

// Page `page` (1 to 7) from "challenge_stage" and the star keys, read as StageScene_Label always
// has: nothing on the coming-soon page, and only the stars of cleared stages.
Page pageOf(int page, engine::KeyValueStore& store);

// The group of the newest unlocked stage; group 6 once all sixty are cleared.
int startPage(int challengeStage);
bool leftArrowEnabled(int page);
// Enabled up to the newest group's page, and past it once all sixty are cleared (page 6 leads
// to the coming-soon page).
bool rightArrowEnabled(int page, int challengeStage);

}  // namespace stage_page
