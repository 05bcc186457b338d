#pragma once
// An observable value: writing a different value raises onValueChanged with it.
#include "engine/Event.h"

#include <utility>

template <class T>
class GameVal {
public:
    engine::Event<const T&> onValueChanged;

    GameVal() = default;
    explicit GameVal(T v) : _value(std::move(v)) {}

    const T& Value() const { return _value; }
    // Writing the value it already holds tells nobody: listeners hear changes only.
    void SetValue(T v) {
        if (v == _value) return;
        _value = std::move(v);
        onValueChanged.Invoke(_value);
    }

private:
    T _value{};
};
