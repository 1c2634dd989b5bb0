/*
 * Turns a failed commit of the key-value store into a card that is shown for a few seconds. An
 * update checks the store's latest failure: the start of a run of failures builds the panel and
 * starts the countdown, a continuing run only counts down, and a success clears both the
 * remembered failure and the countdown. Drawing depends on the countdown alone, so the panel may
 * stay built after the card has gone.
 */
#include "apps/pondervale/SaveNotice.h"

#include "engine/services/KeyValueStore.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace desktop {

namespace {
constexpr engine::Vec2 kCentre{144, 440};
constexpr float kTextWidth = 244;
constexpr float kLineHeight = 11;
constexpr const char* kHeadline = "Your progress could not be saved:";

// The store's reason ("creating the temporary file failed (Read-only file system)") in a player's
// words; the log has the reason itself.
std::string inPlayersWords(const std::string& reason) {
    // Causes are matched as case-sensitive parts of the reason and the first match from the top
    // wins, so a reason holding "(Read-only file system)" gives "the disk is read-only".
    const struct {
        const char* cause;
        const char* words;
    } known[] = {
        {"No space left", "the disk is full"},
        {"quota exceeded", "the disk is full"},
        {"Read-only file system", "the disk is read-only"},
        {"Permission denied", "the game may not write to its folder"},
        {"Operation not permitted", "the game may not write to its folder"},
        {"Not a directory", "its folder is gone"},
        {"No such file or directory", "its folder is gone"},
        {"Input/output error", "the disk reported an error"},
        {"QuotaExceeded", "the browser's storage is full"},
        {"another tab", "the game is open in another tab"},
        {"the browser refused it", "the browser refused it"},
    };
    for (const auto& k : known)
        if (reason.find(k.cause) != std::string::npos) return k.words;
    return "the disk refused it";
}

}  // namespace

void SaveNotice::update(float dt) {
    const std::optional<std::string> heard = failures_.take();
    const std::string& latest = engine::KeyValueStore::getInstance().commitFailure();
    if (latest.empty()) {
        shownFailure_.clear();
        secondsLeft_ = 0;
        return;
    }
    if (shownFailure_.empty()) {
        // Once per run of failures: a save that keeps failing does not flash it up again.
        shownFailure_ = heard.value_or(latest);
        const std::string cause = inPlayersWords(shownFailure_) + ". The game goes on.";
        text_ = std::string(kHeadline) + " " + cause;
        secondsLeft_ = kShownSeconds;
        panel_.clear();
        panel_.picture("desktop/notice.png", kCentre);
        engine::Label* line = panel_.text(kPlainFont, text_, kCentre, kLineHeight, kInk, kTextWidth);
        // Too long for one readable line: the reason goes on a second.
        if (line->getScaleY() * line->getContentSize().height < kLineHeight * 0.8f) {
            line->setString(std::string(kHeadline) + "\n" + cause);
            // The height now holds two lines, so half of it is brought to kLineHeight unless the
            // width allows less: at 80 high and 600 wide, 11 / 40 = 0.275 wins over 244 / 600 =
            // 0.41.
            const float scale = std::min(kLineHeight / (line->getContentSize().height / 2),
                                         kTextWidth / line->getContentSize().width);
            line->setScale(scale);
        }
        return;
    }
    // shownFailure_ stays set when the time runs out, so the card comes back only after a success
    // has cleared it and another save fails.
    if (secondsLeft_ > 0) secondsLeft_ -= dt;
}

void SaveNotice::draw(engine::Renderer& renderer, engine::Size window) {
    if (isShown()) panel_.draw(renderer, window, false);
}

}  // namespace desktop
