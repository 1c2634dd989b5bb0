// The notice of a save that failed: when the saved game cannot be written (a full or read-only
// disk), a card at the top of the window says so once, in a player's words, for the first reason
// of the run of failures (the log has the reason itself); the next save that succeeds takes it
// away (as does a little time). It never takes the input: the game goes on under it, and nothing already saved is lost.
// Required for: engine/services/KeyValueStore.h (its kept failure), OverlayPanel.
#pragma once

#include "apps/pondervale/OverlayPanel.h"
#include "backends/sdl/Overlay.h"
#include "engine/services/CommitFailureWatch.h"

#include <string>

namespace desktop {

class SaveNotice : public sdl::Overlay {
public:
    // How long the notice stays when no save succeeds meanwhile.
    static constexpr float kShownSeconds = 8.0f;

    bool isUp() const override { return false; }  // the game keeps its input
    // Looks at the store's latest commit.
    void update(float dt) override;
    void touch(engine::TouchPhase, engine::Vec2) override {}
    bool backPressed() override { return false; }
    void draw(engine::Renderer& renderer, engine::Size window) override;

    bool isShown() const { return secondsLeft_ > 0; }
    const std::string& text() const { return text_; }

private:
    // The store keeps only the latest failure; the notice names the first of the run.
    engine::CommitFailureWatch failures_;
    std::string shownFailure_;  // the failure the notice was shown for; empty after a success
    std::string text_;
    float secondsLeft_ = 0;
    OverlayPanel panel_;
};

}  // namespace desktop
