#pragma once
// Programming faults: a call that cannot be right (adding a node that has a parent, stepping
// a frame from inside one, releasing an object more often than it was retained, a game
// operation handed null where it needs an object ...). The call is refused or ignored as
// before; the fault is reported here as well: a report logs "fault WHAT", is counted and kept.
// The test harness fails a test that ends with a fault it did not expect.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

class Faults {
public:
    static Faults& instance();

    void report(std::string_view what);

    // Declares a fault the current test provokes on purpose: the first report whose text
    // contains the fragment is then not counted as unexpected.
    void expect(std::string_view fragment);

    std::size_t count() const;
    std::vector<std::string> all() const;
    std::vector<std::string> unexpected() const;
    // Expected fragments no report matched.
    std::vector<std::string> outstanding() const;
    bool has(std::string_view fragment) const;

    // Forgets everything, expectations included.
    void clear();

private:
    Faults() = default;
    // The host may call in on its own thread.
    mutable std::mutex mutex_;
    std::vector<std::string> all_;
    std::vector<std::string> unexpected_;
    std::vector<std::string> expected_;
};

// Shorthand for Faults::instance().report(what).
void reportFault(std::string_view what);
// printf-style; the format must be a literal of the caller, never outside text.
void reportFaultf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qe
