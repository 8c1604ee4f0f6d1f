/*
 * Routes object memory through the small-block lists and handles the end of an object's life:
 * release() counts down inline and leaves the last reference to releaseLast().
 */
#include "engine/base/Object.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Faults.h"
#include "engine/base/SmallBlocks.h"

namespace qe {

Object::~Object() = default;

void* Object::operator new(std::size_t bytes) { return small_blocks::allocate(bytes); }

// The virtual destructor makes bytes the size of the complete object, so the block goes back to
// the size class it came from.
void Object::operator delete(void* block, std::size_t bytes) noexcept { small_blocks::release(block, bytes); }

void Object::releaseLast() {
    if (refs_ <= 0) {
        reportFaultf("object %p released more often than retained", static_cast<void*>(this));
        return;
    }
    if (--refs_ == 0) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

}  // namespace qe
