#pragma once
// The host class and its method ids, bound once when the library is loaded into a VM.

#include <jni.h>

namespace qe::jni {

struct HostClass {
    jclass cls = nullptr;  // global reference
    jmethodID sendMessage = nullptr;
    jmethodID getValue = nullptr;
    jmethodID setCurrentLevel = nullptr;
    jmethodID onEvent = nullptr;
    jmethodID sendStatistics = nullptr;
    jmethodID openUrl = nullptr;
};

const HostClass& hostClass();
// Looks the class and its methods up; a missing class or method stays null.
void bindHostClass(JNIEnv* env);
void unbindHostClass(JNIEnv* env);

} // namespace qe::jni
