#pragma once
// JNI_Source: the game's calls into its Java activity — leaderboards, offers and exit.
// Each call looks the activity's static method up by class, name and signature through the
// engine's host-method bridge and does nothing when the lookup fails. The activity answers the
// offers (ShowAd, ShowApp) later through the entry points in game/app/AppActivityNatives.h.
// Required for: nothing beyond the engine; this header stays free of jni.h so scenes and popups
// can include it.

// The activity's class name, exported for the host side; ShowAd and ShowApp name the class
// through it. The other calls spell it with a dot ("com/tq4/zenlark.AppActivity"); the host-method
// bridge treats both spellings as the same class.
extern const char* AppActivityClassName;

class JNI_Source {
public:
    JNI_Source() = delete;

    // The activity's "isGPGSupported"; false when the method cannot be found.
    static bool IsGPGAvailable();

    // The leaderboard calls do nothing unless IsGPGAvailable() says the service is there.
    static void SubmitStar(int starTotal);
    static void SubmitStage(int highestUnlockedStage);
    static void ShowStarLeaderboards();
    static void ShowStageLeaderboards();

    static void Exit();

    // Start an offer; the result arrives later on "addballcheck" through an entry point.
    static void ShowAd();
    static void ShowApp();
};
