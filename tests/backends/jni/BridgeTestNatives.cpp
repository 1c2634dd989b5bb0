// The native half of the JVM bridge test (java/com/tq4/zenlark/BridgeTest.java): runs the game's
// side of the bridge on request and reports what reached it.
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/HostMethods.h"
#include "engine/services/NotificationCenter.h"
#include "engine/services/RefString.h"
#include "game/bridge/JNI_Source.h"
#include "game/popups/Pop_add_ball_check.h"
#include "game/progress/Channels.h"

#include <jni.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex logMutex;  // lines also come from threads the test starts
std::vector<std::string> logLines;
// Filled by the observer that setUp registers, and emptied by takeCodes.
std::vector<std::string> codes;
// An empty Ref that serves only to name the observer when it is registered. Being global, it
// outlives every call from Java.
struct ChannelObserver : engine::Ref {};
ChannelObserver channelObserver;

std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string joined;
    for (const std::string& part : parts) {
        // The separator goes in only once something has been joined, so "a" and "b" give "a, b"
        // with none at either end.
        joined += (joined.empty() ? "" : separator) + part;
    }
    return joined;
}

// The characters belong to the VM until released, so they are copied first. If the VM can't
// provide them the result is empty, and there is nothing to release.
std::string toString(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

// On a thread of its own when asked: the VM does not know such a thread until the backend attaches it.
bool runOn(bool onNativeThread, const std::function<bool()>& work) {
    if (!onNativeThread) {
        return work();
    }
    bool result = false;
    // Work and result are captured by reference. That holds because join waits for the thread to
    // end before this function returns, and it also makes the write to result visible here.
    std::thread thread([&] { result = work(); });
    thread.join();
    return result;
}

// The map is built on the first call and the same one is returned after that, so iterators from
// separate calls can be compared. Void calls return false, so only the result of IsGPGAvailable
// carries a meaning.
const std::map<std::string, std::function<bool(int)>>& sourceCalls() {
    static const std::map<std::string, std::function<bool(int)>> calls = {
        {"IsGPGAvailable", [](int) { return JNI_Source::IsGPGAvailable(); }},
        {"SubmitStar", [](int n) { JNI_Source::SubmitStar(n); return false; }},
        {"SubmitStage", [](int n) { JNI_Source::SubmitStage(n); return false; }},
        {"ShowStarLeaderboards", [](int) { JNI_Source::ShowStarLeaderboards(); return false; }},
        {"ShowStageLeaderboards", [](int) { JNI_Source::ShowStageLeaderboards(); return false; }},
        {"Exit", [](int) { JNI_Source::Exit(); return false; }},
        {"ShowAd", [](int) { JNI_Source::ShowAd(); return false; }},
        {"ShowApp", [](int) { JNI_Source::ShowApp(); return false; }},
    };
    return calls;
}

}  // namespace

extern "C" {

// Must run before the other entry points are of use: it routes engine log lines into logLines and
// starts collecting the codes posted on the addballcheck channel. The static_cast relies on every
// payload of that channel being a RefString.
JNIEXPORT void JNICALL Java_com_tq4_zenlark_BridgeTest_setUp(JNIEnv*, jclass) {
    engine::setLogSink([](const std::string& line) {
        std::lock_guard lock(logMutex);
        logLines.push_back(line);
    });
    engine::NotificationCenter::getInstance().addObserver(
        &channelObserver,
        [](engine::Ref* payload) { codes.push_back(static_cast<engine::RefString*>(payload)->getString()); },
        Channel::addballcheck);
}

JNIEXPORT jboolean JNICALL Java_com_tq4_zenlark_BridgeTest_runSource(JNIEnv* env, jclass, jstring call,
                                                                     jint argument, jboolean onNativeThread) {
    auto found = sourceCalls().find(toString(env, call));
    if (found == sourceCalls().end()) {
        // The caller gets false here as it does from a void call, so this log line is what tells
        // an unknown name apart.
        engine::log("TEST: no JNI_Source call '%s'", toString(env, call).c_str());
        return JNI_FALSE;
    }
    // The work uses only the function found and a plain integer. A JNIEnv is valid only on its own
    // thread, so env must not be used inside the lambda.
    bool result = runOn(onNativeThread == JNI_TRUE, [&] { return found->second(argument); });
    return result ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_tq4_zenlark_BridgeTest_findMethod(JNIEnv* env, jclass, jstring className,
                                                                      jstring methodName, jstring signature,
                                                                      jboolean onNativeThread) {
    // The strings are converted on the calling thread, since env and these local references can't
    // be used on the new one. The lambda sees only the copies.
    std::string cls = toString(env, className);
    std::string method = toString(env, methodName);
    std::string sig = toString(env, signature);
    bool found = runOn(onNativeThread == JNI_TRUE,
                       [&] { return engine::findStaticHostMethod(cls, method, sig).has_value(); });
    return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_tq4_zenlark_BridgeTest_takeCodes(JNIEnv* env, jclass) {
    std::string joined = join(codes, ", ");
    // Clearing means that each call returns just the codes that came in since the last one.
    // NewStringUTF makes a Java string of its own, so joined may go away.
    codes.clear();
    return env->NewStringUTF(joined.c_str());
}

JNIEXPORT jint JNICALL Java_com_tq4_zenlark_BridgeTest_reward(JNIEnv*, jclass) {
    return Pop_add_ball_check::reward;
}

// Advances the engine by one frame of a sixtieth of a second, on the thread that calls it, so the
// Java side decides when a frame happens.
JNIEXPORT void JNICALL Java_com_tq4_zenlark_BridgeTest_runFrame(JNIEnv*, jclass) {
    engine::Director::getInstance().mainLoop(1.0f / 60.0f);
}

JNIEXPORT jstring JNICALL Java_com_tq4_zenlark_BridgeTest_takeLog(JNIEnv* env, jclass) {
    // The lock is held over both the join and the clear. Otherwise a line logged by another thread
    // between the two would be erased without being returned.
    std::lock_guard lock(logMutex);
    std::string joined = join(logLines, "\n");
    logLines.clear();
    return env->NewStringUTF(joined.c_str());
}

}  // extern "C"
