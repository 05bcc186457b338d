#pragma once
// A tween of one value reached through a getter and a setter: floats, Vector2, Vector3, Color, or any
// type with +, - and * float. The getter is read once, when the tween starts (after its delay), so a
// value another tween is still moving is picked up where that tween left it.
#include "engine/tween/Tween.h"

#include <functional>
#include <utility>

namespace engine {

template <class T>
class ValueTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Rewrites the end once the start is known; the rotation shortcuts use it to take the short way.
    using EndAdjust = std::function<T(T start, T end)>;

    // `target` owns the value: once it is destroyed the tween ends without calling the getter or setter
    // again. Null for a value no object owns.
    ValueTween(Object* target, Getter getter, Setter setter, T end, double duration)
        : Tween(target, duration), getter_(std::move(getter)), setter_(std::move(setter)), endArg_(end),
          end_(end) {}

    // Not applied to relative tweens, whose end is an offset the caller chose on purpose.
    ValueTween& SetEndAdjust(EndAdjust adjust) {
        adjust_ = std::move(adjust);
        return *this;
    }

    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

protected:
    void Startup() override {
        start_ = getter_();
        if (relative()) {
            end_ = start_ + endArg_;
        } else {
            end_ = endArg_;
            if (adjust_) end_ = adjust_(start_, end_);
        }
    }

    void Render(double cycleTime, int cycle, Drive) override {
        const double e = Eased(CycleFraction(cycleTime, cycle));
        const T delta = end_ - start_;
        const int shift = loopType() == LoopType::Incremental ? cycle : 0;
        const T from = shift == 0 ? start_ : start_ + delta * static_cast<float>(shift);
        // The ends are set as they are, not computed, so a finished tween sits exactly on its value.
        if (e == 0) {
            setter_(from);
        } else if (e == 1) {
            setter_(shift == 0 ? end_ : from + delta);
        } else {
            setter_(from + delta * static_cast<float>(e));
        }
    }

private:
    Getter getter_;
    Setter setter_;
    EndAdjust adjust_;
    T endArg_;
    T start_{};
    T end_;
};

} // namespace engine
