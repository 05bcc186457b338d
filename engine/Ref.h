#pragma once
// A handle to an object that may be destroyed while the handle lives on. It compares equal to null and
// tests false once its target is gone; reaching through a null handle throws NullReferenceError.
#include "engine/Object.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = target;
            index_ = o->HandleIndex();
            generation_ = o->HandleGeneration();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        Object* o = Object::Lookup(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& r, std::nullptr_t) { return r.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) {
        // Two dead handles are both null and so equal, whatever they once pointed at.
        return a.Get() == b.Get();
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* p = Get();
        if (!p) throw NullReferenceError("reference to a destroyed or missing object");
        return *p;
    }

    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A checked downcast: null when the target is gone or is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.Get()));
}

} // namespace engine
