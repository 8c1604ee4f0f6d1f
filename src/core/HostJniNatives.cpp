// The natives of the Java class org.tavro2dx.cpp.Game. No C++ exception may cross into the VM.

#include <jni.h>

#include "core/HostBridge.h"
#include "core/HostNatives.h"
#include "core/PendingCredits.h"
#include "engine/host/JniSupport.h"

using qe::jni::guarded;

extern "C" {

// Only raises the watched flag; the statistic goes out later, when the game calls
// setVideoWatchedSuponha.
JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_sendVideoWatched(JNIEnv*, jclass) {
    guarded("sendVideoWatched", [] { sendVideoWatched(); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_sendVideoStatus(JNIEnv*, jclass, jint status) {
    // Any status other than 1 also clears an earlier ready state.
    guarded("sendVideoStatus", [&] { sendVideoStatus(status); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_notifyItemBought(JNIEnv*, jclass, jint itemId) {
    // Queues the item durably under the settings transaction and the queue's lock, so this call
    // can wait while the game thread is granting. Id -1 means "none" and is ignored.
    guarded("notifyItemBought", [&] { notifyItemBought(itemId); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_sendOfferwallStatus(JNIEnv*, jclass, jint status) {
    guarded("sendOfferwallStatus", [&] { sendOfferwallStatus(status); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_notifyOfferwallCoinsGot(JNIEnv*, jclass, jint coins) {
    // Adds to the coins still waiting, capped at INT_MAX; zero or negative amounts are ignored.
    guarded("notifyOfferwallCoinsGot", [&] { notifyOfferwallGotCoins(coins); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_sendCommand(JNIEnv*, jclass, jint command) {
    // With command 0 and no replacement exit set, this does not return: the process ends inside
    // the call.
    guarded("sendCommand", [&] { sendCommand(command); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_notifyShowOurBigAd(JNIEnv*, jclass) {
    guarded("notifyShowOurBigAd", [] { notifyShowOurBigAd(); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_enteredBackground(JNIEnv*, jclass) {
    guarded("enteredBackground", [] { enteredBackground(); });
}

JNIEXPORT void JNICALL Java_org_tavro2dx_cpp_Game_enteringForeground(JNIEnv*, jclass) {
    guarded("enteringForeground", [] { enteringForeground(); });
}

}  // extern "C"
