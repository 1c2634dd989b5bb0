// Reference counting and the per-frame release pool.
// Required for: every engine object that the tree, the scheduler or the game shares.
//
// Rules:
//  - A new Ref starts with a count of 1, owned by whoever called `new`.
//  - create() functions call autorelease(): the pool drops that first reference at the end of the
//    frame, so an object nobody retained by then is freed.
//  - A parent retains its children; removing a child hands the parent's reference to the pool, so
//    the child lives at least until the end of the current frame.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: every RefPtr copy, child added and listener asked comes through here.
    void retain() {
        assert(refCount_ > 0 && "retain() on a freed object");
        ++refCount_;
    }
    void release() {
        assert(refCount_ > 0 && "release() on a freed object: a reference was dropped twice");
        if (--refCount_ == 0) delete this;
    }
    // Hands one reference to the current release pool; returns this for chaining.
    Ref* autorelease();
    std::uint32_t referenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    std::uint32_t refCount_ = 1;
};

// Objects whose release is due at the end of the frame.
class ReleasePool {
public:
    static ReleasePool& current();

    void add(Ref* object);
    // Releases every object added so far, including those added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Creates T with new, runs init(args...), and autoreleases it; returns nullptr when init fails.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A retaining pointer for members that must keep an object alive (actions, listeners, payloads).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { if (object_) object_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    ~RefPtr() { if (object_) object_->release(); }
    RefPtr& operator=(RefPtr other) noexcept { std::swap(object_, other.object_); return *this; }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }

private:
    T* object_ = nullptr;
};

}  // namespace engine
