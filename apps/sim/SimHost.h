#pragma once
// The simulator's host application: a recording host channel whose every call goes to the
// transcript as it happens; value queries answer what the run set (--tall, `host value`),
// else -1.

#include <memory>
#include <string>

#include "Transcript.h"
#include "engine/host/RecordingHostChannel.h"

namespace sim {

// "host.message 21", "host.value 1 -> -1", "host.level 5", "host.event NAME VALUE",
// "host.stats NAME", "host.url URL".
std::string hostLine(const qe::RecordingHostChannel::Call& call);

std::shared_ptr<qe::RecordingHostChannel> makeSimHost(Transcript& transcript);

}  // namespace sim
