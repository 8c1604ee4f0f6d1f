// Entry points the VM calls when it loads and unloads the library.

#include "engine/host/JniHostClass.h"
#include "engine/host/JniSupport.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    qe::jni::setVm(vm);
    if (JNIEnv* env = qe::jni::env()) qe::jni::bindHostClass(env);
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    qe::jni::unbindHostClass(qe::jni::env());
    qe::jni::setVm(nullptr);
}
