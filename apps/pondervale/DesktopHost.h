// The desktop's stand-in for the phone's Java activity: the eight static methods the game calls,
// each doing something real. "Exit" ends the player; the leaderboards are local; an advertisement
// is a short sponsor break and the app-install offer a short app screen, both answered through
// the game's own entry points on the engine's thread.
#pragma once

#include "apps/pondervale/DesktopOverlay.h"
#include "apps/pondervale/LocalLeaderboards.h"
#include "engine/platform/HostMethods.h"

#include <string>

namespace desktop {

class DesktopHost : public engine::HostMethods {
public:
    static constexpr const char* kActivityClass = "com/tq4/zenlark/AppActivity";

    DesktopHost(const std::string& dataFolder, DesktopOverlay& overlay);

    bool hasStaticMethod(const engine::HostMethod& method) override;
    std::optional<bool> callStaticMethod(const engine::HostMethod& method,
                                         const std::vector<engine::HostValue>& arguments) override;

    const LocalLeaderboards& leaderboards() const { return leaderboards_; }

    // The overlay's answers to an offer, given the way the phone's activity gives them: through
    // the entry points the game registered ("CallFunction", "CallApp", "CallEmpty").
    static DesktopOverlay::Callbacks offerAnswers();

private:
    LocalLeaderboards leaderboards_;
    DesktopOverlay& overlay_;
};

}  // namespace desktop
