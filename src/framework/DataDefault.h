#pragma once
// A data asset holding one default record of type D, found like a table (registry data asset named after
// T; an empty asset with a default-constructed record when there is none).
#include "framework/ResManager.h"

#include "engine/AppStatic.h"
#include "engine/Asset.h"
#include "engine/TypeName.h"

#include <memory>

template <class T, class D>
class DataDefault : public engine::Asset {
public:
    D data{};

    static T& Instance() {
        auto& p = inst.Get();
        if (!p) p = ResManager::Instance().LoadConfig<T>();
        if (!p) {
            p = std::make_shared<T>();
            p->SetName(engine::SimpleTypeName<T>());
        }
        return *p;
    }

protected:
    inline static engine::AppStatic<std::shared_ptr<T>> inst;
};
