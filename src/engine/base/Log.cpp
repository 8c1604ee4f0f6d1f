/*
 * Formats log lines and hands each to one process-wide sink. logf() builds its text with vformat()
 * and passes it to log(), which calls whichever sink is installed at that moment. LogCapture
 * installs its own sink and puts the earlier one back on destruction, so overlapping captures must
 * end in the reverse order of their start.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace qe {
namespace {

void toStderr(std::string_view line) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink& sink() {
    static auto* s = new LogSink(toStderr);
    return *s;
}

}  // namespace

void log(std::string_view line) {
    LogSink& s = sink();
    if (s) s(line);
}

std::string vformat(const char* format, std::va_list args) {
    char buffer[1024];
    std::va_list again;
    // The first vsnprintf uses up args, so the second pass for long text needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) {
        va_end(again);
        return {};
    }
    // n leaves out the terminating zero: 1023 characters fit the buffer, 1024 need the second
    // pass.
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        va_end(again);
        return std::string(buffer, static_cast<std::size_t>(n));
    }
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

void logf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string line = vformat(format, args);
    va_end(args);
    log(line);
}

LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = s ? std::move(s) : LogSink(toStderr);
    return previous;
}

LogCapture::LogCapture() {
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace qe
