/*
 * Brings the run's events, engine log lines and scene starts together as lines on stdout and in
 * the trace file. Events are stamped with the time and escaped, then go through raw to both
 * outputs; notes go to the trace alone. The constructor's two hooks capture this object, so the
 * destructor removes them before it closes the trace.
 */
#include "Transcript.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace sim {

Transcript::Transcript() {
    qe::setLogSink([this](std::string_view line) {
        constexpr std::string_view kStore = "settings: ";
        // Resource misses and faults belong in the transcript; other log lines in the trace.
        if (line.rfind("miss ", 0) == 0 || line.rfind("fault ", 0) == 0) {
            // The blank in the tested prefix matters: a log line starting with "missing" is no
            // event and goes to the trace.
            event(line);
        } else if (line.rfind(kStore, 0) == 0) {
            // A store problem may cost the player's progress: never only in the trace.
            std::string text = "store " + std::string(line.substr(kStore.size()));
            event(text);
            std::fprintf(stderr, "%s\n", escape(text).c_str());
        } else {
            note("log " + std::string(line));
        }
    });
    sceneHook_ = qe::Director::instance().addSceneStartedHook([this](qe::Scene* s) {
        event("scene " + (s->name().empty() ? std::string("(unnamed)") : s->name()));
    });
}

Transcript::~Transcript() {
    qe::Director::instance().removeSceneStartedHook(sceneHook_);
    qe::setLogSink({});
    if (trace_) std::fclose(trace_);
}

bool Transcript::openTrace(const std::string& path) {
    if (trace_) std::fclose(trace_);
    trace_ = std::fopen(path.c_str(), "w");
    return trace_ != nullptr;
}

std::string Transcript::stamp(std::string_view text) const {
    // A held time wins over the director's game time.
    return stampAt(heldTime_ ? *heldTime_ : qe::Director::instance().gameTime(), text);
}

std::string Transcript::stampAt(double time, std::string_view text) const {
    char prefix[32];
    // 12.3456 becomes "t=12.346 ".
    std::snprintf(prefix, sizeof prefix, "t=%.3f ", time);
    return prefix + escape(text);
}

void Transcript::event(std::string_view text) { raw(stamp(text)); }

void Transcript::eventAt(double time, std::string_view text) { raw(stampAt(time, text)); }

void Transcript::note(std::string_view text) {
    if (!trace_) return;
    std::string line = stamp(text);
    std::fprintf(trace_, "%s\n", line.c_str());
    std::fflush(trace_);  // what led up to a crash stays in the file
}

// For "t=1.500 host.open x" the stamp is cut off, the kind is "host.open" and the family "host".
// Hiding either one hides the line; hiding "open" does not. A line of one word is its own kind.
bool Transcript::hidden(std::string_view line) const {
    if (hidden_.empty()) return false;
    if (line.rfind("t=", 0) == 0) {
        const auto space = line.find(' ');
        line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    }
    const std::string_view kind = line.substr(0, line.find(' '));
    const std::string_view family = kind.substr(0, kind.find('.'));
    for (const std::string& h : hidden_)
        if (kind == h || family == h) return true;
    return false;
}

void Transcript::raw(std::string_view line) {
    if (echo_ && !hidden(line)) {
        // Written by length, because a string_view need not end in a null character.
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    if (trace_) {
        std::fwrite(line.data(), 1, line.size(), trace_);
        std::fputc('\n', trace_);
        std::fflush(trace_);
    }
}

std::string Transcript::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; as unsigned they stay unchanged, so UTF-8 text survives. Byte 0x1B becomes
        // "\x1B".
        auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (u < 0x20 || u == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else out += c;
    }
    return out;
}

}  // namespace sim
