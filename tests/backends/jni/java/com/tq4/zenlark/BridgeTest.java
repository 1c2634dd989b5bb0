package com.tq4.zenlark;

import java.util.ArrayList;
import java.util.List;

/**
 * The bridge between the game and its activity, tested through a real VM: the game's calls reach
 * AppActivity's static methods, AppActivity's native methods reach the game, and whatever goes
 * wrong on the Java side is cleared and logged. Run under -Xcheck:jni; prints one line per check
 * and a closing "N passed, M failed".
 */
public final class BridgeTest {
    // The native half (BridgeTestNatives.cpp), in the library under test.
    /** Observes "addballcheck" (recording the codes) and keeps the engine's log lines. */
    static native void setUp();
    /** Runs one JNI_Source call by name; the result of IsGPGAvailable, false for the others. */
    static native boolean runSource(String call, int argument, boolean onNativeThread);
    /** Looks a static method up through the engine's host-method lookup. */
    static native boolean findMethod(String className, String methodName, String signature, boolean onNativeThread);
    /** The "addballcheck" codes posted since the last take, joined by ", ". */
    static native String takeCodes();
    static native int reward();
    /** One engine frame on this thread. */
    static native void runFrame();
    /** The engine's log lines since the last take, joined by "\n". */
    static native String takeLog();

    private static int passed;
    private static final List<String> failures = new ArrayList<>();

    private static void check(String name, boolean ok, String detail) {
        if (ok) {
            passed++;
            System.out.println("ok - " + name);
        } else {
            failures.add(name);
            System.out.println("FAIL - " + name + ": " + detail);
        }
    }

    private static void checkEquals(String name, Object expected, Object actual) {
        check(name, expected.equals(actual), "expected <" + expected + "> but got <" + actual + ">");
    }

    /** Never called from Java: the native side finds it from a thread of its own. */
    static void reachableOnlyThroughTheAppLoader() {}

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        setUp();
        runFrame();  // the engine's frames run on this thread from here on

        outgoingCalls();
        classLoading();
        javaFailures();
        entryPoints();
        entryPointFromAnotherThread();

        // The VM's periodic checks (of the signal handlers, for one) run on a timer: give them time
        // to look at what the library did before the VM goes.
        Thread.sleep(1500);

        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void outgoingCalls() {
        AppActivity.gpgSupported = true;
        check("IsGPGAvailable answers what the activity says", runSource("IsGPGAvailable", 0, false), "false");
        // Each call with the calls the activity saw: the guard first, then the method and its argument.
        String[][] cases = {
            {"SubmitStar", "42", "isGPGSupported, submitStarToLeaderboard 42"},
            {"SubmitStage", "37", "isGPGSupported, submitStageToLeaderboard 37"},
            {"ShowStarLeaderboards", "0", "isGPGSupported, openstarLeaderboardUI"},
            {"ShowStageLeaderboards", "0", "isGPGSupported, openstageLeaderboardUI"},
            {"Exit", "0", "Exit"},
            {"ShowAd", "0", "ShowAd"},
            {"ShowApp", "0", "ShowApp"},
        };
        AppActivity.takeCalls();
        for (String[] c : cases) {
            runSource(c[0], Integer.parseInt(c[1]), false);
            checkEquals(c[0] + " reaches the activity", c[2], AppActivity.takeCalls());
        }
        AppActivity.gpgSupported = false;
        check("IsGPGAvailable false when the service is unavailable", !runSource("IsGPGAvailable", 0, false), "true");
        for (String call : new String[] {"SubmitStar", "SubmitStage", "ShowStarLeaderboards", "ShowStageLeaderboards"}) {
            AppActivity.takeCalls();
            runSource(call, 9, false);
            checkEquals(call + " stops at the guard when the service is unavailable", "isGPGSupported",
                        AppActivity.takeCalls());
        }
        AppActivity.gpgSupported = true;
    }

    private static void classLoading() {
        // The system class loader cannot see the app's classes, so these succeed only through the
        // loader kept when the library was loaded.
        check("a thread started natively finds an app class never looked up before",
              findMethod("com/tq4/zenlark.BridgeTest", "reachableOnlyThroughTheAppLoader", "()V", true), "not found");
        AppActivity.takeCalls();
        runSource("ShowApp", 0, true);
        runSource("SubmitStar", 12, true);
        checkEquals("JNI_Source works from a thread started natively",
                    "ShowApp, isGPGSupported, submitStarToLeaderboard 12", AppActivity.takeCalls());

        takeLog();
        check("a missing class is not found",
              !findMethod("com/tq4/zenlark/NoSuchActivity", "Exit", "()V", false), "found");
        String log = takeLog();
        check("a missing class is logged", log.contains("JNI: class 'com/tq4/zenlark/NoSuchActivity' not found"), log);
        check("a missing method is not found",
              !findMethod("com/tq4/zenlark/AppActivity", "Exit", "(I)V", false), "found");
        log = takeLog();
        check("a missing method is logged",
              log.contains("JNI: static method com/tq4/zenlark/AppActivity.Exit(I)V not found"), log);
    }

    private static void javaFailures() {
        takeLog();
        AppActivity.throwingMethod = "ShowAd";
        runSource("ShowAd", 0, false);
        String log = takeLog();
        check("an exception thrown by the activity is cleared and logged",
              log.contains("JNI: com/tq4/zenlark/AppActivity.ShowAd threw an exception (cleared)"), log);

        AppActivity.throwingMethod = "isGPGSupported";
        AppActivity.takeCalls();
        boolean available = runSource("IsGPGAvailable", 0, false);
        check("IsGPGAvailable is false when the activity throws", !available, "true");
        runSource("SubmitStage", 20, false);
        checkEquals("a throwing guard submits nothing", "isGPGSupported, isGPGSupported", AppActivity.takeCalls());

        AppActivity.throwingMethod = "ShowApp";
        runSource("ShowApp", 0, true);
        log = takeLog();
        check("an exception on a thread started natively is cleared and logged",
              log.contains("JNI: com/tq4/zenlark/AppActivity.ShowApp threw an exception (cleared)"), log);
        AppActivity.throwingMethod = "";

        AppActivity.takeCalls();
        runSource("Exit", 0, false);
        checkEquals("calls work again after an exception", "Exit", AppActivity.takeCalls());
    }

    private static void entryPoints() {
        takeCodes();
        AppActivity.CallFunction();
        checkEquals("CallFunction posts 1", "1", takeCodes());
        checkEquals("CallFunction grants 5", 5, reward());

        // The amount is passed on as given, whatever it is; the scenes credit it.
        int[] amounts = {3, 0, -4, Integer.MAX_VALUE, Integer.MIN_VALUE};
        for (int amount : amounts) {
            AppActivity.CallApp(amount);
            checkEquals("CallApp(" + amount + ") posts 2", "2", takeCodes());
            checkEquals("CallApp(" + amount + ") grants the amount", amount, reward());
        }

        AppActivity.CallApp(8);
        AppActivity.CallEmpty();
        checkEquals("CallEmpty posts 3", "2, 3", takeCodes());
        checkEquals("CallEmpty leaves the reward", 8, reward());
    }

    private static void entryPointFromAnotherThread() throws InterruptedException {
        takeCodes();
        AppActivity.CallApp(1);
        takeCodes();
        Thread uiThread = new Thread(() -> AppActivity.CallApp(7), "ui");
        uiThread.start();
        uiThread.join();
        checkEquals("a call from another thread posts nothing before the next frame", "", takeCodes());
        checkEquals("a call from another thread sets no reward before the next frame", 1, reward());
        runFrame();
        checkEquals("the next frame delivers the code", "2", takeCodes());
        checkEquals("the next frame sets the reward", 7, reward());

        Thread emptyThread = new Thread(AppActivity::CallEmpty, "ui");
        emptyThread.start();
        emptyThread.join();
        AppActivity.CallFunction();
        checkEquals("a call on the engine thread posts at once, the queued one waits", "1", takeCodes());
        runFrame();
        checkEquals("the queued CallEmpty arrives with the next frame", "3", takeCodes());
        checkEquals("the queued CallEmpty leaves the reward", 5, reward());
    }
}
