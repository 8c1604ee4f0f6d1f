/*
 * Keeps one mutex-guarded record of reported faults and sorts each into expected or unexpected as
 * it arrives. expect() has to come before the report it is meant for, since earlier reports are
 * not matched again. The list queries return copies, so callers can walk them without the lock.
 */
#include "engine/base/Faults.h"

#include <algorithm>
#include <cstdarg>

#include "engine/base/Log.h"

namespace qe {

Faults& Faults::instance() {
    static auto* faults = new Faults();
    return *faults;
}

void Faults::report(std::string_view what) {
    std::string line = "fault ";
    line.append(what);
    // Logging comes before the lock, so nothing log() does can deadlock on mutex_.
    log(line);
    std::lock_guard lock(mutex_);
    all_.emplace_back(what);
    auto it = std::find_if(expected_.begin(), expected_.end(),
                           [&](const std::string& fragment) { return what.find(fragment) != std::string_view::npos; });
    if (it != expected_.end())
        expected_.erase(it);
    else
        unexpected_.emplace_back(what);
}

void Faults::expect(std::string_view fragment) {
    std::lock_guard lock(mutex_);
    expected_.emplace_back(fragment);
}

std::size_t Faults::count() const {
    std::lock_guard lock(mutex_);
    return all_.size();
}

std::vector<std::string> Faults::all() const {
    std::lock_guard lock(mutex_);
    return all_;
}

std::vector<std::string> Faults::unexpected() const {
    std::lock_guard lock(mutex_);
    return unexpected_;
}

std::vector<std::string> Faults::outstanding() const {
    std::lock_guard lock(mutex_);
    return expected_;
}

bool Faults::has(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(all_.begin(), all_.end(),
                       [&](const std::string& f) { return f.find(fragment) != std::string::npos; });
}

void Faults::clear() {
    std::lock_guard lock(mutex_);
    all_.clear();
    unexpected_.clear();
    expected_.clear();
}

void reportFault(std::string_view what) { Faults::instance().report(what); }

void reportFaultf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string what = vformat(format, args);
    va_end(args);
    reportFault(what);
}

}  // namespace qe
