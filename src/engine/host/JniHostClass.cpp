/*
 * Keeps the one process-wide record of the host class and its method ids. Binding fills a local
 * record and publishes it whole, unbinding releases the class reference and empties the record,
 * and callers read it through hostClass().
 */
#include "engine/host/JniHostClass.h"

#include "engine/host/JniSupport.h"

namespace qe::jni {
namespace {

HostClass g_host;

jmethodID staticMethod(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(cls, name, signature);
    // The pending error must be cleared before the next lookup, since most JNI functions may not
    // be called while one is pending.
    if (clearException(env)) return nullptr;  // NoSuchMethodError: the host lacks it
    return id;
}

} // namespace

const HostClass& hostClass() { return g_host; }

void bindHostClass(JNIEnv* env) {
    // Releases the previous global reference first; if the lookup then fails, the record stays
    // empty.
    unbindHostClass(env);
    jclass local = env->FindClass("org/tavro2dx/cpp/CJni");
    if (clearException(env) || !local) return;
    HostClass h;
    // A local reference would not outlive the native call. The global one also keeps the class
    // loaded, which keeps its method ids valid.
    h.cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!h.cls) {
        clearException(env);
        return;
    }
    h.sendMessage = staticMethod(env, h.cls, "tavroSendMessage", "(I)V");
    h.getValue = staticMethod(env, h.cls, "tavroGetValue", "(I)I");
    h.setCurrentLevel = staticMethod(env, h.cls, "setCurrentLevel", "(I)V");
    h.onEvent = staticMethod(env, h.cls, "onEvent", "(Ljava/lang/String;Ljava/lang/String;)V");
    h.sendStatistics = staticMethod(env, h.cls, "sendStatistics", "(Ljava/lang/String;)V");
    h.openUrl = staticMethod(env, h.cls, "openUrl", "(Ljava/lang/String;)V");
    g_host = h;
}

void unbindHostClass(JNIEnv* env) {
    // Without an environment the reference cannot be deleted, but the record is still emptied.
    if (g_host.cls && env) env->DeleteGlobalRef(g_host.cls);
    g_host = HostClass{};
}

} // namespace qe::jni
