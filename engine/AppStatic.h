#pragma once
// A static that belongs to one application instance: the first access after a new Application has
// started gives a freshly value-initialised T, so every run (and every test) begins from a clean world.
#include <cstdint>
#include <utility>

namespace engine {

// Counts Application instances; each new one gets a new number.
uint64_t ApplicationGeneration();

template <class T>
class AppStatic {
public:
    AppStatic() = default;
    explicit AppStatic(T initial) : initial_(std::move(initial)), value_(initial_) {}

    T& Get() {
        const uint64_t g = ApplicationGeneration();
        if (generation_ != g) {
            value_ = initial_;
            generation_ = g;
        }
        return value_;
    }
    T& operator*() { return Get(); }
    T* operator->() { return &Get(); }
    AppStatic& operator=(T v) {
        Get() = std::move(v);
        return *this;
    }
    operator T&() { return Get(); }

private:
    T initial_{};
    T value_{};
    uint64_t generation_ = 0;
};

} // namespace engine
