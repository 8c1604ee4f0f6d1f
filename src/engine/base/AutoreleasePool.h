#pragma once
// The pool of pending releases, drained by the director at the end of every frame.

#include <cstddef>
#include <vector>

namespace qe {

class Object;

class AutoreleasePool {
public:
    static AutoreleasePool& instance();

    void add(Object* obj) {
        if (obj) objects_.push_back(obj);
    }
    // Releases every queued object, including ones queued while draining.
    void drain();
    std::size_t pending() const { return objects_.size(); }
    bool contains(const Object* obj) const;

private:
    union NeverDestroyed;
    static NeverDestroyed storage_;
    constexpr AutoreleasePool() = default;
    std::vector<Object*> objects_;
    std::vector<Object*> spare_;
    bool draining_ = false;
};

}  // namespace qe
