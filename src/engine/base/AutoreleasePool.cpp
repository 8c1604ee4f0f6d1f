#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Object.h"

namespace qe {

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects may be released during static destruction.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Object* obj) {
    if (obj) objects_.push_back(obj);
}

void AutoreleasePool::drain() {
    while (!objects_.empty()) {
        std::vector<Object*> batch;
        batch.swap(objects_);
        for (Object* obj : batch) obj->release();
    }
}

bool AutoreleasePool::contains(const Object* obj) const {
    return std::find(objects_.begin(), objects_.end(), obj) != objects_.end();
}

}  // namespace qe
