#pragma once
// Small helpers the interface code shares: random picks, look-ups up the tree, compact number texts.
#include "engine/AppStatic.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

class Utils {
public:
    // "", "K", "M", "B", "T", then "AA" ... "ZZ": the suffix for each power of 1000.
    static const std::vector<std::string>& numberSymbols();

    // A uniformly drawn element; the element type's default for an empty collection.
    template <class C>
    static auto GetRandom(const C& collection) -> std::decay_t<decltype(*std::begin(collection))> {
        using T = std::decay_t<decltype(*std::begin(collection))>;
        const auto count = static_cast<int>(std::distance(std::begin(collection), std::end(collection)));
        if (count == 0) return T{};
        auto it = std::begin(collection);
        std::advance(it, engine::Random::Range(0, count));
        return *it;
    }

    // The same elements in random order.
    template <class T>
    static std::vector<T> ListRandom(const std::vector<T>& list) {
        std::vector<T> copy = list, result;
        result.reserve(list.size());
        while (!copy.empty()) {
            const T picked = copy[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(copy.size())))];
            copy.erase(std::find(copy.begin(), copy.end(), picked));
            result.push_back(picked);
        }
        return result;
    }

    // The T of the object, else of its nearest ancestor that has one.
    template <class T>
    static T* FindInParents(engine::GameObject* object) {
        return object ? object->GetComponentInParent<T>() : nullptr;
    }

    template <class T>
    static std::optional<T> GFind(const std::vector<T>& list, const std::function<bool(const T&)>& predicate) {
        auto it = std::find_if(list.begin(), list.end(), predicate);
        if (it == list.end()) return std::nullopt;
        return *it;
    }

    // 1500 with one decimal gives "1.5K".
    static std::string ConvertToSymbol(double data, int decimalPlaces);
    // f multiplied by itself p times; 1 when p is 0 or less.
    static double Pow(double f, int p);
};
