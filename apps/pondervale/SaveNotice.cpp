#include "apps/pondervale/SaveNotice.h"

#include "engine/services/KeyValueStore.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace desktop {

namespace {
constexpr engine::Vec2 kCentre{144, 440};
constexpr float kTextWidth = 244;
constexpr float kLineHeight = 11;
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
        const std::string& failure = shownFailure_;
        text_ = "progress cannot be saved: " + failure;
        secondsLeft_ = kShownSeconds;
        panel_.clear();
        panel_.picture("desktop/notice.png", kCentre);
        engine::Label* line = panel_.text(kPlainFont, text_, kCentre, kLineHeight, kInk, kTextWidth);
        // Too long for one readable line: the reason goes on a second.
        if (line->getScaleY() * line->getContentSize().height < kLineHeight * 0.8f) {
            line->setString("progress cannot be saved:\n" + failure);
            const float scale = std::min(kLineHeight / (line->getContentSize().height / 2),
                                         kTextWidth / line->getContentSize().width);
            line->setScale(scale);
        }
        return;
    }
    if (secondsLeft_ > 0) secondsLeft_ -= dt;
}

void SaveNotice::draw(engine::Renderer& renderer, engine::Size window) {
    if (isShown()) panel_.draw(renderer, window, false);
}

}  // namespace desktop
