#pragma once
// Reference-counted base object, the intrusive handle Ref<T> and two-phase creation.
//
// A new object starts with one reference owned by its creator. create<T>() hands that
// reference to the autorelease pool, which drops it at the end of the current frame; whoever
// keeps the object past that (a parent node, a Ref<T>, an explicit retain()) holds its own.

#include <cstddef>
#include <cstdint>
#include <utility>

namespace qe {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++refs_; }
    // Drops one reference; deletes the object when none is left.
    void release() {
        if (refs_ > 1) --refs_;
        else releaseLast();
    }
    // Queues one release for the end of the current frame. Returns this for chaining.
    Object* autorelease();
    int refCount() const { return refs_; }

    // Small objects come from the engine's block lists (SmallBlocks.h).
    static void* operator new(std::size_t bytes);
    static void operator delete(void* block, std::size_t bytes) noexcept;

public:
    Object() = default;

protected:
    virtual ~Object();

private:
    friend class Scheduler;
    void releaseLast();
    int refs_ = 1;
    // A scheduler has held a callback of it (and may still): the others need no search.
    bool scheduled_ = false;
};

// Intrusive smart handle: holds one reference while it points at an object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) : p_(o.p_) { if (p_) p_->retain(); }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
    ~Ref() { if (p_) p_->release(); }

    Ref& operator=(const Ref& o) { reset(o.p_); return *this; }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    Ref& operator=(T* p) { reset(p); return *this; }

    void reset(T* p = nullptr) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

// Two-phase creation: value-initialises a T (members without initialisers are zeroed when T
// has no user-provided default constructor), calls its init(args...), autoreleases it and
// returns it; returns nullptr (and frees it) when init fails.
template <class T, class... Args>
T* create(Args&&... args) {
    T* obj = new T();
    if (!obj->init(std::forward<Args>(args)...)) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// Constructs a T with the arguments and autoreleases it (for classes built by constructor).
template <class T, class... Args>
T* make(Args&&... args) {
    T* obj = new T(std::forward<Args>(args)...);
    obj->autorelease();
    return obj;
}

}  // namespace qe
