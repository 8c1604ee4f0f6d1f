/*
 * Gives native code a JNI environment on whichever thread it runs, and converts strings between
 * UTF-8 and Java. setVm must come before env(), which returns null until a VM is stored.
 */
#include "engine/host/JniSupport.h"

#include "engine/host/Utf16.h"

#include <atomic>

namespace qe::jni {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches, at thread exit, a thread that env() attached.
struct AttachedThread {
    // Stays null on threads the VM already knew, so their exit does not detach them.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

thread_local AttachedThread t_attached;

} // namespace

JavaVM* vm() { return g_vm.load(); }
void setVm(JavaVM* v) { g_vm.store(v); }

JNIEnv* env() {
    JavaVM* v = vm();
    if (!v) return nullptr;
    void* e = nullptr;
    jint rc = v->GetEnv(&e, JNI_VERSION_1_6);
    if (rc == JNI_OK) return static_cast<JNIEnv*>(e);
    // Only a detached thread can be helped by attaching; another error, such as an unsupported
    // version, gives null.
    if (rc != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    if (v->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
        return nullptr;
    t_attached.vm = v;
    return attached;
}

bool clearException(JNIEnv* e) {
    if (!e || !e->ExceptionCheck()) return false;
    e->ExceptionClear();
    return true;
}

jstring newString(JNIEnv* e, std::string_view utf8) {
    std::u16string u = qe::utf8ToUtf16(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length counts UTF-16 units, not characters: one symbol beyond U+FFFF counts as 2.
    jstring s = e->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
    if (clearException(e)) return nullptr;
    return s;
}

std::string toUtf8(JNIEnv* e, jstring text) {
    if (!text) return {};
    jsize len = e->GetStringLength(text);
    if (clearException(e)) return {};
    std::u16string u(static_cast<std::size_t>(len), u'\0');
    // Copies into the buffer, so there are no string characters to release on either return path.
    e->GetStringRegion(text, 0, len, reinterpret_cast<jchar*>(u.data()));
    if (clearException(e)) return {};
    return qe::utf16ToUtf8(u);
}

} // namespace qe::jni
