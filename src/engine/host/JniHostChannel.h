#pragma once

#include "engine/host/HostChannel.h"

namespace qe {

// Host calls through JNI to the static methods of the Java class "org/tavro2dx/cpp/CJni":
//   tavroSendMessage (I)V, tavroGetValue (I)I, setCurrentLevel (I)V,
//   onEvent (Ljava/lang/String;Ljava/lang/String;)V, sendStatistics (Ljava/lang/String;)V,
//   openUrl (Ljava/lang/String;)V.
// The class and its method ids are looked up once, when the library is loaded into the VM.
// A method the class lacks is skipped (a value query answers -1); a Java exception raised by
// a call is cleared and dropped (a value query then answers -1). Outside a JVM every call
// does nothing.
class JniHostChannel final : public HostChannel {
public:
    void sendMessage(int code) override;
    int getValue(int id) override;
    void setCurrentLevel(int level) override;
    void onEvent(std::string_view name, std::string_view value) override;
    void sendStatistics(std::string_view name) override;
    void openUrl(std::string_view url) override;

    // Whether the host class was found and how many of the six methods it has.
    static bool hasHostClass();
    static int boundMethodCount();
};

} // namespace qe
