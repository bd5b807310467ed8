#pragma once
// A handle to a scene object or one of its components that reads as empty
// once the object has been removed, so components never hold dangling pointers.
#include <memory>

namespace kv {

class Object;
bool objectIsGone(const Object& o);  // defined with Object

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::weak_ptr<Object> owner, T* ptr) : owner_(std::move(owner)), ptr_(ptr) {}
    template <class U>
    Ref(const Ref<U>& o) : owner_(o.owner()), ptr_(o.raw()) {}

    T* get() const {
        if (!ptr_) return nullptr;
        auto o = owner_.lock();
        if (!o || objectIsGone(*o)) return nullptr;
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { owner_.reset(); ptr_ = nullptr; }

    const std::weak_ptr<Object>& owner() const { return owner_; }
    T* raw() const { return ptr_; }

private:
    std::weak_ptr<Object> owner_;
    T* ptr_ = nullptr;
};

}  // namespace kv
