/*
 * Answers the game's calls to its activity by name. A call is first checked against a table of
 * names and signatures, then sent to the local leaderboards, the overlay or the director. Scores
 * are stored with the day they came in and shown again from that store. Offers answer later: the
 * overlay's callbacks look up the entry point the game registered and call it.
 */
#include "apps/pondervale/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Platform.h"

#include <cstdint>
#include <cstdio>
#include <map>

namespace desktop {

namespace {
// The activity's methods and the signatures the game calls them with.
const std::map<std::string, std::string>& methods() {
    // A method needs both a row here and a branch in callStaticMethod; with the row alone the game
    // is told it exists, and calling it does nothing.
    static const std::map<std::string, std::string> table = {
        {"isGPGSupported", "()Z"},          {"submitStarToLeaderboard", "(I)V"},
        {"submitStageToLeaderboard", "(I)V"}, {"openstarLeaderboardUI", "()V"},
        {"openstageLeaderboardUI", "()V"},  {"Exit", "()V"},
        {"ShowAd", "()V"},                  {"ShowApp", "()V"},
    };
    return table;
}

std::string today() {
    const engine::LocalDate d = engine::Platform::localClock().today();
    char text[16];
    // The zero padding keeps every date at ten characters for four-digit years, which fits the
    // buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::string stageText(int stage) {
    if (stage >= 70) return "all cleared";
    char text[16];
    // Ten stages to a world, counted from 0 while the second number starts at 1: stage 37 reads
    // "3-8" and 39 reads "3-10".
    std::snprintf(text, sizeof text, "%d-%d", stage / 10, stage % 10 + 1);
    return text;
}

// A missing entry point is a game that did not register its bridge: said once per call.
void callEntryPoint(const char* name, const std::vector<std::int32_t>& arguments) {
    const engine::Platform::HostEntryPoint* entry = engine::Platform::hostEntryPoint(name);
    // The count must match before the call, since the entry takes its arguments as a plain list.
    if (!entry || static_cast<std::size_t>(entry->argumentCount) != arguments.size()) {
        engine::log("DESKTOP: the game has no entry point '%s'; the offer's answer is lost", name);
        return;
    }
    entry->call(arguments);
}

}  // namespace

// The order follows the fields of Callbacks: watched, installed, declined. The lambdas hold no
// host, so the overlay can be built before it, and they find the entry point only when the offer
// ends.
DesktopOverlay::Callbacks DesktopHost::offerAnswers() {
    return {
        [] { callEntryPoint("CallFunction", {}); },
        [](int balls) { callEntryPoint("CallApp", {balls}); },
        [] { callEntryPoint("CallEmpty", {}); },
    };
}

DesktopHost::DesktopHost(const std::string& dataFolder, DesktopOverlay& overlay)
    : leaderboards_(dataFolder + "/leaderboards.json"), overlay_(overlay) {}

bool DesktopHost::hasStaticMethod(const engine::HostMethod& method) {
    auto found = methods().find(method.methodName);
    return method.className == kActivityClass && found != methods().end() && found->second == method.signature;
}

std::optional<bool> DesktopHost::callStaticMethod(const engine::HostMethod& method,
                                                  const std::vector<engine::HostValue>& arguments) {
    const std::string& name = method.methodName;
    // Only the two submit methods use this, and their signature promises one int; a call without
    // arguments reads as 0.
    const int argument = arguments.empty() ? 0 : std::get<std::int32_t>(arguments.front());
    if (name == "isGPGSupported") return true;
    if (name == "submitStarToLeaderboard") {
        leaderboards_.submitStars(argument, today());
    } else if (name == "submitStageToLeaderboard") {
        leaderboards_.submitStage(argument, today());
    } else if (name == "openstarLeaderboardUI") {
        const auto& e = leaderboards_.stars();
        // Before the first submission the date is empty, and the overlay then shows its own words
        // instead of this value.
        overlay_.showLeaderboard("Best star total", std::to_string(e.value) + " stars", e.date);
    } else if (name == "openstageLeaderboardUI") {
        const auto& e = leaderboards_.stage();
        overlay_.showLeaderboard("Highest stage unlocked", stageText(e.value), e.date);
    } else if (name == "Exit") {
        engine::Director::getInstance().end();
    } else if (name == "ShowAd") {
        overlay_.showSponsorBreak();
    } else if (name == "ShowApp") {
        overlay_.showAppOffer();
    }
    // The void methods end here, as does an unknown name; only isGPGSupported returns a value.
    return std::nullopt;
}

}  // namespace desktop
