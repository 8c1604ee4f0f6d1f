/*
 * Connects the game's host calls to the transcript: makeSimHost creates a recording channel whose
 * observer turns each call into a line with hostLine and adds it as an event.
 */
#include "SimHost.h"

namespace sim {

std::string hostLine(const qe::RecordingHostChannel::Call& call) {
    using Kind = qe::RecordingHostChannel::Call::Kind;
    switch (call.kind) {
    case Kind::Message: return "host.message " + std::to_string(call.number);
    case Kind::Value: return "host.value " + std::to_string(call.number) + " -> " + std::to_string(call.answer);
    case Kind::Level: return "host.level " + std::to_string(call.number);
    case Kind::Event: return "host.event " + call.text + " " + call.value;
    case Kind::Statistics: return "host.stats " + call.text;
    case Kind::Url: return "host.url " + call.text;
    }
    return {};
}

std::shared_ptr<qe::RecordingHostChannel> makeSimHost(Transcript& transcript) {
    auto host = std::make_shared<qe::RecordingHostChannel>();
    // The observer holds a reference, so the transcript must outlive the channel's last call.
    host->setObserver([&transcript](const qe::RecordingHostChannel::Call& call) { transcript.event(hostLine(call)); });
    return host;
}

}  // namespace sim
