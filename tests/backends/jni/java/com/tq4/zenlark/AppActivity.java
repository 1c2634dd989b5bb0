package com.tq4.zenlark;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game's activity: the eight static methods the game calls record each call
 * (with its argument), and the three native methods are the game's entry points, bound by the VM
 * through their exported names.
 */
public class AppActivity {
    private static final List<String> calls = new ArrayList<>();
    static volatile boolean gpgSupported = true;
    /** A method of this name throws when it is called. */
    static volatile String throwingMethod = "";

    private static synchronized void record(String method, String call) {
        calls.add(call);
        if (throwingMethod.equals(method)) {
            throw new IllegalStateException("thrown on purpose by " + method);
        }
    }

    /** The calls since the last take, joined by ", ". */
    static synchronized String takeCalls() {
        String joined = String.join(", ", calls);
        calls.clear();
        return joined;
    }

    public static boolean isGPGSupported() {
        record("isGPGSupported", "isGPGSupported");
        return gpgSupported;
    }

    public static void submitStarToLeaderboard(int stars) {
        record("submitStarToLeaderboard", "submitStarToLeaderboard " + stars);
    }

    public static void submitStageToLeaderboard(int stage) {
        record("submitStageToLeaderboard", "submitStageToLeaderboard " + stage);
    }

    public static void openstarLeaderboardUI() {
        record("openstarLeaderboardUI", "openstarLeaderboardUI");
    }

    public static void openstageLeaderboardUI() {
        record("openstageLeaderboardUI", "openstageLeaderboardUI");
    }

    public static void Exit() {
        record("Exit", "Exit");
    }

    public static void ShowAd() {
        record("ShowAd", "ShowAd");
    }

    public static void ShowApp() {
        record("ShowApp", "ShowApp");
    }

    public static native void CallFunction();

    public static native void CallApp(int amount);

    public static native void CallEmpty();
}
