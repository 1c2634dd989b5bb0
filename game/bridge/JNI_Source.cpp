/*
 * Turns each request of the game into a lookup of a static Java method and a call to it, both made
 * in callActivity(). The leaderboard calls first ask the activity whether the service is there,
 * anew each time, so a score sent without it is dropped, not kept for later. Offers and exit skip
 * that question.
 */
#include "game/bridge/JNI_Source.h"

#include "engine/platform/HostMethods.h"

#include <optional>
#include <vector>

const char* AppActivityClassName = "com/tq4/zenlark/AppActivity";

namespace {

// How every call but ShowAd and ShowApp names the activity; the lookup reads "." as "/".
constexpr const char* kActivityClass = "com/tq4/zenlark.AppActivity";

// Nothing is called when the lookup fails (the lookup logs why).
std::optional<bool> callActivity(const char* className, const char* methodName, const char* signature,
                                 const std::vector<engine::HostValue>& arguments = {}) {
    // The signature must match the Java declaration: "(I)V" takes one int and returns nothing,
    // "()Z" takes nothing and returns a boolean.
    std::optional<engine::HostMethod> method = engine::findStaticHostMethod(className, methodName, signature);
    if (!method) {
        return std::nullopt;
    }
    return engine::callHostMethod(*method, arguments);
}

}  // namespace

bool JNI_Source::IsGPGAvailable() {
    // A failed lookup and a plain "no" look the same to callers.
    return callActivity(kActivityClass, "isGPGSupported", "()Z").value_or(false);
}

void JNI_Source::SubmitStar(int starTotal) {
    if (IsGPGAvailable()) {
        callActivity(kActivityClass, "submitStarToLeaderboard", "(I)V", {starTotal});
    }
}

void JNI_Source::SubmitStage(int highestUnlockedStage) {
    if (IsGPGAvailable()) {
        callActivity(kActivityClass, "submitStageToLeaderboard", "(I)V", {highestUnlockedStage});
    }
}

void JNI_Source::ShowStarLeaderboards() {
    if (IsGPGAvailable()) {
        callActivity(kActivityClass, "openstarLeaderboardUI", "()V");
    }
}

void JNI_Source::ShowStageLeaderboards() {
    if (IsGPGAvailable()) {
        callActivity(kActivityClass, "openstageLeaderboardUI", "()V");
    }
}

void JNI_Source::Exit() {
    callActivity(kActivityClass, "Exit", "()V");
}

void JNI_Source::ShowAd() {
    callActivity(AppActivityClassName, "ShowAd", "()V");
}

void JNI_Source::ShowApp() {
    callActivity(AppActivityClassName, "ShowApp", "()V");
}
