#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Object.h"

namespace qe {

// Never destroyed: objects may be released during static destruction. Constant-initialized,
// so reaching it costs no check of a first use.
union AutoreleasePool::NeverDestroyed {
    AutoreleasePool pool;
    constexpr NeverDestroyed() : pool() {}
    ~NeverDestroyed() {}
};

constinit AutoreleasePool::NeverDestroyed AutoreleasePool::storage_;

AutoreleasePool& AutoreleasePool::instance() { return storage_.pool; }

void AutoreleasePool::drain() {
    // The two lists trade places, so the pool keeps its room from frame to frame.
    std::vector<Object*> nested;
    std::vector<Object*>& batch = draining_ ? nested : spare_;
    const bool outer = !draining_;
    draining_ = true;
    while (!objects_.empty()) {
        batch.swap(objects_);
        for (Object* obj : batch) obj->release();
        batch.clear();
    }
    if (outer) draining_ = false;
}

bool AutoreleasePool::contains(const Object* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace qe
