#pragma once
// JNI plumbing shared by the host channel, the launch glue and the game's natives.
// Only for sources inside the library (the JNI headers are not public).

#include <jni.h>

#include <string>
#include <string_view>

#include "engine/base/Faults.h"

namespace qe::jni {

// Runs f for a native entry point: no C++ exception may cross into the VM, so one is caught
// here and logged as "host: WHAT failed with an exception".
template <class F>
void guarded(const char* what, F&& f) noexcept {
    try {
        f();
    } catch (...) {
        reportFaultf("host: %s failed with an exception", what);
    }
}

// The VM the library was loaded into, or nullptr outside a JVM.
JavaVM* vm();
void setVm(JavaVM* vm);

// The calling thread's environment. A thread the VM does not know is attached as a daemon
// and detached when it ends. nullptr without a VM.
JNIEnv* env();

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* env);

// A new local Java string from UTF-8 (through UTF-16, so any code point and an embedded NUL
// survive; malformed bytes become U+FFFD). nullptr if the VM could not make one.
jstring newString(JNIEnv* env, std::string_view utf8);
// The UTF-8 text of a Java string ("" for null).
std::string toUtf8(JNIEnv* env, jstring text);

} // namespace qe::jni
