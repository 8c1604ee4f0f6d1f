/*
 * Turns each host call into one log entry and renders entries as text lines on request. Calls
 * without a result are simply logged, while a value query first looks up its prepared answer and
 * then logs question and answer together. The prepared answers sit in a map under their own mutex,
 * apart from the log, so clearing one leaves the other as it was.
 */
#include "engine/host/RecordingHostChannel.h"

#include <cstdio>

namespace qe {
namespace {

std::string quoted(std::string_view s) {
    std::string out = "\"";
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, don't turn negative and get
    // escaped as control characters.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Room for backslash, x, two hex digits and the terminator; a newline gives \x0A.
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

} // namespace

std::string RecordingHostChannel::describe(const Call& call) {
    switch (call.kind) {
    case Call::Kind::Message: return "message " + std::to_string(call.number);
    case Call::Kind::Value: return "value " + std::to_string(call.number) + " -> " + std::to_string(call.answer);
    case Call::Kind::Level: return "level " + std::to_string(call.number);
    case Call::Kind::Event: return "event " + quoted(call.text) + " " + quoted(call.value);
    case Call::Kind::Statistics: return "statistics " + quoted(call.text);
    case Call::Kind::Url: return "url " + quoted(call.text);
    }
    return {};
}

void RecordingHostChannel::sendMessage(int code) { record({Call::Kind::Message, code, 0, {}, {}}); }

int RecordingHostChannel::getValue(int id) {
    int answer;
    {
        // Held for the lookup alone: record() runs the observer, which would deadlock on this
        // mutex if it called setValue.
        std::lock_guard lock(mutex_);
        auto it = values_.find(id);
        answer = it == values_.end() ? -1 : it->second;
    }
    record({Call::Kind::Value, id, answer, {}, {}});
    return answer;
}

void RecordingHostChannel::setCurrentLevel(int level) { record({Call::Kind::Level, level, 0, {}, {}}); }

void RecordingHostChannel::onEvent(std::string_view name, std::string_view value) {
    // The entry outlives the call, so the views are copied into strings.
    record({Call::Kind::Event, 0, 0, std::string(name), std::string(value)});
}

void RecordingHostChannel::sendStatistics(std::string_view name) {
    record({Call::Kind::Statistics, 0, 0, std::string(name), {}});
}

void RecordingHostChannel::openUrl(std::string_view url) {
    record({Call::Kind::Url, 0, 0, std::string(url), {}});
}

void RecordingHostChannel::setValue(int id, int answer) {
    std::lock_guard lock(mutex_);
    values_[id] = answer;
}

void RecordingHostChannel::clearValues() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

std::vector<RecordingHostChannel::Call> RecordingHostChannel::calls() const { return log_.all(); }

std::vector<std::string> RecordingHostChannel::lines() const { return linesFrom(0); }

std::vector<std::string> RecordingHostChannel::linesFrom(std::size_t from) const {
    std::vector<Call> calls = log_.all();
    std::vector<std::string> out;
    // Walks a copy of the log, so later recording can't shift it; `from` at or past the end gives
    // an empty list.
    for (std::size_t i = from; i < calls.size(); ++i) out.push_back(describe(calls[i]));
    return out;
}

std::size_t RecordingHostChannel::size() const { return log_.size(); }

void RecordingHostChannel::clear() { log_.clear(); }

std::vector<int> RecordingHostChannel::messages() const {
    std::vector<int> out;
    for (const auto& c : log_.all())
        if (c.kind == Call::Kind::Message) out.push_back(c.number);
    return out;
}

} // namespace qe
