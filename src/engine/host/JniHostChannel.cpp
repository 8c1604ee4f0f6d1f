/*
 * Forwards host calls to static Java methods through the class and method ids bound at library
 * load. Each call goes through invoke, which checks the binding, fetches the calling thread's
 * environment and clears any Java exception afterwards. String calls add a layer that creates the
 * Java strings and releases them once the call is over.
 */
#include "engine/host/JniHostChannel.h"

#include "engine/host/JniHostClass.h"
#include "engine/host/JniSupport.h"

namespace qe {
namespace {

// Runs a call through a bound method with its string arguments made and released around it.
template <class Call>
bool invoke(jmethodID method, Call&& call) {
    // False means the call was not made or it threw. The checks run before the environment is
    // fetched, so an unbound method never attaches a thread to the VM.
    const auto& host = jni::hostClass();
    if (!host.cls || !method) return false;
    JNIEnv* env = jni::env();
    if (!env) return false;
    call(env, host.cls, method);
    return !jni::clearException(env);
}

void callWithStrings(jmethodID method, std::string_view a) {
    invoke(method, [&](JNIEnv* env, jclass cls, jmethodID m) {
        jstring ja = jni::newString(env, a);
        // Without the string the Java method is not called and the event is dropped. invoke still
        // returns true here, but neither string helper uses its result.
        if (!ja) return;
        env->CallStaticVoidMethod(cls, m, ja);
        jni::clearException(env);
        // Local references are otherwise freed only on return to Java or on detach, so a natively
        // attached thread would pile them up.
        env->DeleteLocalRef(ja);
    });
}

void callWithStrings(jmethodID method, std::string_view a, std::string_view b) {
    invoke(method, [&](JNIEnv* env, jclass cls, jmethodID m) {
        jstring ja = jni::newString(env, a);
        // The second string is attempted only if the first was made; the call needs both, and
        // whichever exists is released below.
        jstring jb = ja ? jni::newString(env, b) : nullptr;
        if (ja && jb) {
            env->CallStaticVoidMethod(cls, m, ja, jb);
            jni::clearException(env);
        }
        if (jb) env->DeleteLocalRef(jb);
        if (ja) env->DeleteLocalRef(ja);
    });
}

} // namespace

void JniHostChannel::sendMessage(int code) {
    invoke(jni::hostClass().sendMessage, [&](JNIEnv* env, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, static_cast<jint>(code));
    });
}

int JniHostChannel::getValue(int id) {
    jint answer = -1;
    bool ok = invoke(jni::hostClass().getValue, [&](JNIEnv* env, jclass cls, jmethodID m) {
        answer = env->CallStaticIntMethod(cls, m, static_cast<jint>(id));
    });
    // After a Java exception the value in answer is meaningless, so it is used only when invoke
    // reports success.
    return ok ? static_cast<int>(answer) : -1;
}

void JniHostChannel::setCurrentLevel(int level) {
    invoke(jni::hostClass().setCurrentLevel, [&](JNIEnv* env, jclass cls, jmethodID m) {
        env->CallStaticVoidMethod(cls, m, static_cast<jint>(level));
    });
}

void JniHostChannel::onEvent(std::string_view name, std::string_view value) {
    callWithStrings(jni::hostClass().onEvent, name, value);
}

void JniHostChannel::sendStatistics(std::string_view name) {
    callWithStrings(jni::hostClass().sendStatistics, name);
}

void JniHostChannel::openUrl(std::string_view url) { callWithStrings(jni::hostClass().openUrl, url); }

bool JniHostChannel::hasHostClass() { return jni::hostClass().cls != nullptr; }

int JniHostChannel::boundMethodCount() {
    const auto& h = jni::hostClass();
    // Each comparison adds 0 or 1: a class with only tavroGetValue and openUrl gives 2, and a
    // missing class gives 0.
    return (h.sendMessage != nullptr) + (h.getValue != nullptr) + (h.setCurrentLevel != nullptr) +
           (h.onEvent != nullptr) + (h.sendStatistics != nullptr) + (h.openUrl != nullptr);
}

} // namespace qe
