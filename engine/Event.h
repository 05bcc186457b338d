#pragma once
// A multicast event. Handlers run in the order they were added; a handler removed or added while the
// event is being raised takes effect from the next raise.
#include "engine/Delegate.h"

#include <algorithm>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    void Add(Handler h) { handlers_.push_back(std::move(h)); }
    // Removes the most recently added equal handler, if any.
    void Remove(const Handler& h) {
        auto it = std::find(handlers_.rbegin(), handlers_.rend(), h);
        if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
    }
    Event& operator+=(Handler h) { Add(std::move(h)); return *this; }
    Event& operator-=(const Handler& h) { Remove(h); return *this; }

    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        const auto snapshot = handlers_;
        for (const auto& h : snapshot) h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

} // namespace engine
