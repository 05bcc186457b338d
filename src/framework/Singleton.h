#pragma once
// A plain object made with its default constructor on first use, one per application run.
#include "engine/AppStatic.h"

#include <memory>

template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& p = inst.Get();
        if (!p) p = std::make_shared<T>();
        return *p;
    }

protected:
    inline static engine::AppStatic<std::shared_ptr<T>> inst;
};
