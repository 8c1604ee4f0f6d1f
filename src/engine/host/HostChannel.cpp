#include "engine/host/HostChannel.h"

#include <mutex>

#include "engine/host/RecordingHostChannel.h"

namespace qe {
namespace {

struct Current {
    std::mutex mutex;
    std::shared_ptr<HostChannel> channel = std::make_shared<RecordingHostChannel>();
};

Current& current() {
    static Current c;
    return c;
}

} // namespace

std::shared_ptr<HostChannel> currentHost() {
    auto& c = current();
    std::lock_guard lock(c.mutex);
    return c.channel;
}

HostChannel& host() { return *currentHost(); }

void setCurrentHost(std::shared_ptr<HostChannel> channel) {
    std::shared_ptr<HostChannel> old;
    auto& c = current();
    std::lock_guard lock(c.mutex);
    old = std::move(c.channel);
    c.channel = channel ? std::move(channel) : std::make_shared<RecordingHostChannel>();
}

} // namespace qe
