#pragma once
// The engine log: one line per call, delivered to a replaceable sink (stderr by default).

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

using LogSink = std::function<void(std::string_view line)>;

void log(std::string_view line);
// printf-style; the format must be a literal of the caller, never outside text.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The printf-style text of format and args.
std::string vformat(const char* format, std::va_list args);

// Installs a sink and returns the previous one. An empty sink restores stderr.
LogSink setLogSink(LogSink sink);

// Captures every log line for its lifetime (and still forwards none), restoring the previous
// sink when destroyed. For tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace qe
