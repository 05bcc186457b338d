#pragma once
// A callable with an identity, so that a handler added to an event can be removed again with an equal
// delegate: two delegates made from the same object and member function are equal; a delegate made from
// any other callable is equal only to its copies.
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& f) : fn_(std::forward<F>(f)), object_(nullptr), id_(NextId()) {}

    template <class C>
    Delegate(C* object, R (C::*method)(Args...))
        : fn_([object, method](Args... a) -> R { return (object->*method)(std::forward<Args>(a)...); }),
          object_(object) {
        static_assert(sizeof(method) <= sizeof(methodBytes_));
        std::memcpy(methodBytes_, &method, sizeof(method));
    }

    R operator()(Args... a) const { return fn_(std::forward<Args>(a)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.fn_ || !b.fn_) return !a.fn_ && !b.fn_;
        if (a.object_ || b.object_)
            return a.object_ == b.object_ && std::memcmp(a.methodBytes_, b.methodBytes_, sizeof(a.methodBytes_)) == 0;
        return a.id_ == b.id_;
    }

private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }

    std::function<R(Args...)> fn_;
    const void* object_ = nullptr;
    unsigned char methodBytes_[2 * sizeof(void*)] = {};
    uint64_t id_ = 0;
};

} // namespace engine
