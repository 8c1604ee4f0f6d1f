#pragma once
// Strict resources: every lookup of a resource that does not exist (a file, frame, sheet,
// animation, node name, skin ...) is reported here. A report logs "miss KIND NAME", is counted
// and kept. The test harness fails a test that ends with a miss it did not expect.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qe {

struct ResourceMiss {
    std::string kind;
    std::string name;
    bool operator==(const ResourceMiss&) const = default;
};

class ResourceMisses {
public:
    static ResourceMisses& instance();

    void report(std::string_view kind, std::string_view name);

    // Declares a miss the current test provokes on purpose; the first matching report is
    // then not counted as unexpected.
    void expect(std::string_view kind, std::string_view name);

    std::size_t count() const { return all_.size(); }
    const std::vector<ResourceMiss>& all() const { return all_; }
    const std::vector<ResourceMiss>& unexpected() const { return unexpected_; }
    // Expected misses that were never reported.
    const std::vector<ResourceMiss>& outstanding() const { return expected_; }
    bool has(std::string_view kind, std::string_view name) const;

    // Forgets everything, expectations included.
    void clear();

private:
    ResourceMisses() = default;
    std::vector<ResourceMiss> all_;
    std::vector<ResourceMiss> unexpected_;
    std::vector<ResourceMiss> expected_;
};

// Shorthand for ResourceMisses::instance().report(kind, name).
void reportMiss(std::string_view kind, std::string_view name);

}  // namespace qe
