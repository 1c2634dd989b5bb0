/*
 * Turns the engine's host calls into static Java method calls through JNI. JNI_OnLoad hands the VM
 * to attachVm, which stores it with a class loader in one shared state and installs the host
 * methods; until then currentEnv has no VM to give. A host call gets an environment for its own
 * thread, opens a frame for local references, resolves the class and then the method, converts the
 * arguments and makes the call. A step that fails clears any Java exception and ends the call with
 * false or an empty optional.
 */
#include "backends/jni/JniHostMethods.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace engine::jni {
namespace {

// Shared by all threads and read or written under `mutex`. resolveClass releases the lock before
// it calls into Java, because loading a class can run Java code, and a std::mutex must not be
// locked twice by one thread.
struct VmState {
    std::mutex mutex;
    JavaVM* vm = nullptr;
    jobject classLoader = nullptr;  // global reference; null when the loading thread had none
    jmethodID loadClass = nullptr;
    std::unordered_map<std::string, jclass> classes;  // global references, by "/" name
};

// A function-local static is built on first use and its construction is thread-safe, so it is
// ready even when JNI_OnLoad is the first code to ask for it.
VmState& vmState() {
    static VmState state;
    return state;
}

// Detaches a thread this backend attached, when the thread ends.
struct ThreadAttachment {
    // Stays null on threads the VM already knew, so the destructor leaves those attached.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local ThreadAttachment threadAttachment;

// Gives the JNIEnv of the calling thread, or null after logging why. A JNIEnv belongs to one
// thread, so it is fetched for each host call and not stored.
JNIEnv* currentEnv() {
    JavaVM* vm = nullptr;
    {
        std::lock_guard lock(vmState().mutex);
        vm = vmState().vm;
    }
    if (vm == nullptr) {
        log("JNI: no Java VM: the library was not loaded by one");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // Only a detached thread is attached here. Other failures, such as an unsupported JNI version,
    // fall through to the log line below.
    if (status == JNI_EDETACHED) {
        status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
        if (status == JNI_OK) {
            // Set only after a successful attach. Touching the thread_local also makes sure it
            // exists on this thread, so its destructor runs at thread exit.
            threadAttachment.vm = vm;
        }
    }
    if (status != JNI_OK) {
        log("JNI: no JNI environment for this thread (status %d)", static_cast<int>(status));
        return nullptr;
    }
    return env;
}

// Every Java call is followed by this: a pending exception is described (stack trace on stderr),
// cleared so later JNI calls are legal, and reported in one log line.
bool clearedException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    // The description needs the exception still pending, so it comes before the clear.
    env->ExceptionDescribe();
    env->ExceptionClear();
    log("JNI: %s threw an exception (cleared)", what.c_str());
    return true;
}

// Local references made during one host call are dropped together when it returns.
class LocalFrame {
public:
    // Asks for room for 16 local references. A failed push leaves an exception pending, which is
    // cleared here; callers must then test pushed() and give up.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(16) == JNI_OK) {
        if (!pushed_) {
            clearedException(env, "PushLocalFrame");
        }
    }
    ~LocalFrame() {
        if (pushed_) {
            // Null means that no local reference is carried to the outer frame. What has to
            // outlive the frame must be a global reference by now.
            env_->PopLocalFrame(nullptr);
        }
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool pushed() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

std::string withSeparator(std::string name, char from, char to) {
    std::replace(name.begin(), name.end(), from, to);
    return name;
}

// Returns null for a class not resolved so far. Failures are not stored, so a missing class is
// looked up, and logged, again on the next call.
jclass cachedClass(const std::string& slashName) {
    std::lock_guard lock(vmState().mutex);
    auto found = vmState().classes.find(slashName);
    return found == vmState().classes.end() ? nullptr : found->second;
}

// A global reference to the class ("/" between the parts), found through the app's class loader
// first (it works on any thread) and FindClass second (the loader of the calling Java code).
jclass resolveClass(JNIEnv* env, const std::string& slashName) {
    if (jclass cached = cachedClass(slashName)) {
        return cached;
    }
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        // Copies both values out, so the lock is free again before the Java calls below.
        std::lock_guard lock(vmState().mutex);
        loader = vmState().classLoader;
        loadClass = vmState().loadClass;
    }
    jobject found = nullptr;
    if (loader != nullptr) {
        // loadClass wants dots where FindClass wants slashes: "java/lang/Thread" is passed as
        // "java.lang.Thread".
        jstring dottedName = env->NewStringUTF(withSeparator(slashName, '/', '.').c_str());
        if (!clearedException(env, "NewStringUTF") && dottedName != nullptr) {
            found = env->CallObjectMethod(loader, loadClass, dottedName);
        }
        // Not found by the app's loader: FindClass below gets its chance before anything is logged.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            found = nullptr;
        }
    }
    if (found == nullptr) {
        found = env->FindClass(slashName.c_str());
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            found = nullptr;
        }
    }
    if (found == nullptr) {
        log("JNI: class '%s' not found", slashName.c_str());
        return nullptr;
    }
    // `found` is a local reference that ends with the caller's LocalFrame. The global one stays
    // valid across calls and threads, and keeps the class loaded so that its method ids stay
    // valid.
    auto global = static_cast<jclass>(env->NewGlobalRef(found));
    std::lock_guard lock(vmState().mutex);
    // The lock was free during the lookup, so two threads can get here with the same name. emplace
    // keeps the first reference, and both threads return that one.
    auto [entry, inserted] = vmState().classes.emplace(slashName, global);
    if (!inserted) {
        env->DeleteGlobalRef(global);  // another thread resolved it meanwhile
    }
    return entry->second;
}

struct ResolvedMethod {
    jclass cls = nullptr;
    jmethodID id = nullptr;
};

// Returns a class and id that are both set, or both null after a log line. Only the class is
// cached; the id is looked up on each call. The signature is part of the lookup, so a method with
// the right name but other parameter types counts as not found.
ResolvedMethod resolveStaticMethod(JNIEnv* env, const HostMethod& method) {
    jclass cls = resolveClass(env, method.className);
    if (cls == nullptr) {
        return {};
    }
    jmethodID id = env->GetStaticMethodID(cls, method.methodName.c_str(), method.signature.c_str());
    if (env->ExceptionCheck()) {  // NoSuchMethodError: reported below in the module's words
        env->ExceptionClear();
        id = nullptr;
    }
    if (id == nullptr) {
        log("JNI: static method %s.%s%s not found", method.className.c_str(), method.methodName.c_str(),
            method.signature.c_str());
        return {};
    }
    return {cls, id};
}

// The current thread's context class loader as a global reference, with its loadClass method;
// null when the thread has none.
jobject contextClassLoader(JNIEnv* env, jmethodID* loadClass) {
    // Drops the thread, class and loader references made below on every return path.
    LocalFrame frame(env);
    if (!frame.pushed()) {
        return nullptr;
    }
    const std::string what = "finding the app's class loader";
    jclass threadClass = env->FindClass("java/lang/Thread");
    if (clearedException(env, what) || threadClass == nullptr) {
        return nullptr;
    }
    jmethodID currentThread = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    if (clearedException(env, what) || currentThread == nullptr) {
        return nullptr;
    }
    jmethodID getContextClassLoader =
        env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    if (clearedException(env, what) || getContextClassLoader == nullptr) {
        return nullptr;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearedException(env, what) || loaderClass == nullptr) {
        return nullptr;
    }
    *loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    if (clearedException(env, what) || *loadClass == nullptr) {
        return nullptr;
    }
    jobject thread = env->CallStaticObjectMethod(threadClass, currentThread);
    if (clearedException(env, what) || thread == nullptr) {
        return nullptr;
    }
    jobject loader = env->CallObjectMethod(thread, getContextClassLoader);
    if (clearedException(env, what) || loader == nullptr) {
        return nullptr;
    }
    // The global reference is made before the frame's destructor drops the local `loader`. The
    // caller owns it.
    return env->NewGlobalRef(loader);
}

}  // namespace

// Looks up the loader before taking the lock, since that calls into Java. A null loader is no
// failure: resolveClass then goes straight to FindClass.
void attachVm(JavaVM* vm, JNIEnv* env) {
    jmethodID loadClass = nullptr;
    jobject loader = contextClassLoader(env, &loadClass);
    if (loader == nullptr) {
        log("JNI: no context class loader; classes are found with FindClass only");
    }
    std::lock_guard lock(vmState().mutex);
    VmState& state = vmState();
    state.vm = vm;
    // On a repeated call the loader kept earlier is released before it is replaced.
    if (state.classLoader != nullptr) {
        env->DeleteGlobalRef(state.classLoader);
    }
    state.classLoader = loader;
    state.loadClass = loadClass;
    // Static, because the engine is given its address and uses it after this function has
    // returned.
    static JniHostMethods host;
    Platform::installHostMethods(&host);
}

bool JniHostMethods::hasStaticMethod(const HostMethod& method) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return false;
    }
    LocalFrame frame(env);
    // Tests pushed() first, so nothing is resolved without a frame. A found class stays cached for
    // a later callStaticMethod.
    return frame.pushed() && resolveStaticMethod(env, method).id != nullptr;
}

// Gives a value only for a Boolean method that returned normally. An empty optional can mean a
// failure or a void method that ran, so callers cannot tell those two apart by the result.
std::optional<bool> JniHostMethods::callStaticMethod(const HostMethod& method, const std::vector<HostValue>& arguments) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return std::nullopt;
    }
    LocalFrame frame(env);
    if (!frame.pushed()) {
        return std::nullopt;
    }
    ResolvedMethod resolved = resolveStaticMethod(env, method);
    if (resolved.id == nullptr) {
        return std::nullopt;
    }
    std::vector<jvalue> values(arguments.size() + 1);  // never empty, so data() is a real array
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (const bool* flag = std::get_if<bool>(&arguments[i])) {
            // jvalue is a union, so the member written must match the parameter type in the
            // signature: `z` for a boolean, `i` for an int. JNI does not check this.
            values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
        } else {
            values[i].i = std::get<std::int32_t>(arguments[i]);
        }
    }
    const std::string what = method.className + "." + method.methodName;
    if (method.result == HostType::Boolean) {
        // After an exception the returned value means nothing, so the check comes before `result`
        // is used.
        jboolean result = env->CallStaticBooleanMethodA(resolved.cls, resolved.id, values.data());
        if (clearedException(env, what)) {
            return std::nullopt;
        }
        return result == JNI_TRUE;
    }
    env->CallStaticVoidMethodA(resolved.cls, resolved.id, values.data());
    clearedException(env, what);
    return std::nullopt;
}

}  // namespace engine::jni

// The VM calls this when it loads the library that links this backend.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    // The loading thread is already attached to the VM, so GetEnv is enough here. JNI_ERR makes
    // the VM refuse the library.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    engine::jni::attachVm(vm, env);
    return JNI_VERSION_1_6;
}
