#pragma once

#include <memory>
#include <string_view>

namespace qe {

// The six calls the game makes to its host application. None may fail loudly: a host that
// lacks a call ignores it, and a value query it cannot answer yields -1.
class HostChannel {
public:
    virtual ~HostChannel() = default;

    virtual void sendMessage(int code) = 0;
    virtual int getValue(int id) = 0;
    virtual void setCurrentLevel(int level) = 0;
    virtual void onEvent(std::string_view name, std::string_view value) = 0;
    virtual void sendStatistics(std::string_view name) = 0;
    virtual void openUrl(std::string_view url) = 0;
};

// The process-wide channel. Starts as a RecordingHostChannel; the launch glue installs the
// JNI channel. Replace it only between frames.
HostChannel& host();
std::shared_ptr<HostChannel> currentHost();
void setCurrentHost(std::shared_ptr<HostChannel> channel);  // nullptr installs a fresh recorder

} // namespace qe
