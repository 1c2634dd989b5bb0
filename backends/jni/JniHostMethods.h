#pragma once
// The JNI backend: the engine's host methods called on a real Java VM.
// Required for: jni.h, engine/platform (HostMethods, Platform), Log.
//
// The VM comes from JNI_OnLoad, which this backend exports; link the backend whole into the
// shared library the VM loads, so JNI_OnLoad is kept. JNI_OnLoad also keeps the context class
// loader of the loading thread — the app's loader — because FindClass on a thread the native side
// started sees only the system loader; classes once found are kept as global references.
// Threads the VM does not know are attached on first use and detached when they end.
// A missing class or method, or a Java exception (described on stderr and cleared), gives one
// "JNI: ..." log line and no result.
#include "engine/platform/HostMethods.h"

#include <jni.h>

namespace engine::jni {

class JniHostMethods final : public HostMethods {
public:
    bool hasStaticMethod(const HostMethod& method) override;
    std::optional<bool> callStaticMethod(const HostMethod& method, const std::vector<HostValue>& arguments) override;
};

// Keeps the VM and the current thread's context class loader and installs the JNI host methods
// on the engine. JNI_OnLoad calls it.
void attachVm(JavaVM* vm, JNIEnv* env);

}  // namespace engine::jni
