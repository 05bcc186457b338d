#pragma once
// A fixed value or a random range.
template <class T>
class RandomValue {
public:
    bool isRandom = false;
    T min{};
    T max{};
    T value{};
};
