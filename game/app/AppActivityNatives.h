#pragma once
// The native methods of the Java activity (CallFunction, CallApp(int), CallEmpty), exported under
// their JNI names so the JVM binds them without registration. Each ends an offer started by
// JNI_Source::ShowAd or ShowApp: it sets Pop_add_ball_check::reward (except CallEmpty) and posts
// "addballcheck" with "1", "2" or "3".
// A call on the engine's thread posts at once; a call from any other thread (the activity's UI
// thread, say) is queued to the engine's thread and delivered at the start of the next frame,
// because the observers change the scene graph and the saved progress.
// The environment and the second parameter are not used: the Java side may declare the methods
// static or not, and in-process callers (tests, the headless runner) may pass null.
// Required for: jni.h (the one place the game needs JNI types).
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_tq4_zenlark_AppActivity_CallFunction(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_com_tq4_zenlark_AppActivity_CallApp(JNIEnv* env, jobject caller, jint amount);
JNIEXPORT void JNICALL Java_com_tq4_zenlark_AppActivity_CallEmpty(JNIEnv* env, jobject caller);
}

// Registers the three with the engine as the host entry points "CallFunction", "CallApp" (one
// argument, the amount) and "CallEmpty", for a backend standing in for the activity (the headless
// runner's "java" commands).
void registerAppActivityEntryPoints();
