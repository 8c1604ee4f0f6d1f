// Natives of the Java class org.tavro2dx.cpp.Engine: a Java program starts, steps and stops
// the game through these. No C++ exception may cross into the VM.

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/host/EngineSession.h"
#include "engine/host/JniHostChannel.h"
#include "engine/host/JniSupport.h"

using qe::jni::guarded;

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_tavro2dx_cpp_Engine_nativeStart(JNIEnv* env, jclass,
                                                                     jstring profileDir,
                                                                     jstring resourceDir) {
    bool ok = false;
    guarded("start", [&] {
        qe::SessionOptions options;
        options.profileDir = qe::jni::toUtf8(env, profileDir);
        options.resourceDir = qe::jni::toUtf8(env, resourceDir);
        options.host = std::make_shared<qe::JniHostChannel>();
        // Lets a host check the channel against the engine's demo even when the game is linked in.
        if (const char* app = std::getenv("QUILLORA_APPLICATION"); app && std::string_view(app) == "demo")
            options.application = qe::makeDemoApplication;
        ok = qe::EngineSession::start(options);
    });
    return ok ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Engine_nativeStep(JNIEnv*, jclass, jfloat dt) {
    guarded("step", [&] { qe::EngineSession::step(static_cast<double>(dt)); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Engine_nativeTouch(JNIEnv*, jclass, jint phase,
                                                                jfloat x, jfloat y) {
    guarded("touch", [&] { qe::EngineSession::touch(phase, x, y); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Engine_nativeKey(JNIEnv*, jclass, jint code) {
    guarded("key", [&] { qe::EngineSession::keyReleased(code); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Engine_nativeStop(JNIEnv*, jclass) {
    guarded("stop", [] { qe::EngineSession::stop(); });
}

} // extern "C"
