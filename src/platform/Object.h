// Object: what scene objects and components share, a life token that weak references
// (Ref<T>) watch, so code that keeps a pointer across frames can tell when its target is
// gone instead of reading freed memory.
#pragma once

#include <memory>

namespace tl {

class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Expires when this object is freed (at the end of the frame it was destroyed in).
    std::weak_ptr<const char> LifeToken() const { return life_; }

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

// A weak reference to a GameObject or Component: yields nullptr once the target is freed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target)  // NOLINT(google-explicit-constructor): a Ref stands in for a pointer
        : ptr_(target), life_(target ? target->LifeToken() : std::weak_ptr<const char>()) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> life_;
};

}  // namespace tl
