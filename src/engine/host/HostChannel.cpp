/*
 * Holds the process-wide host channel in a function-local static, created on first use, which the
 * three accessors share.
 */
#include "engine/host/HostChannel.h"

#include "engine/base/SharedService.h"
#include "engine/host/RecordingHostChannel.h"

namespace qe {
namespace {

SharedService<HostChannel, RecordingHostChannel>& current() {
    static SharedService<HostChannel, RecordingHostChannel> c;
    return c;
}

} // namespace

std::shared_ptr<HostChannel> currentHost() { return current().get(); }

// The temporary shared pointer ends with this call, so the reference lasts only while the channel
// stays installed or someone else owns it; keep currentHost() to hold it longer.
HostChannel& host() { return *currentHost(); }

void setCurrentHost(std::shared_ptr<HostChannel> channel) { current().set(std::move(channel)); }

} // namespace qe
