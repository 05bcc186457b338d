#pragma once
// A read-only data table: the registry's data asset named after the class, loaded on first use and kept.
// A table the registry lacks is an empty one, never a null.
//
//     class TipsDataService : public TableSingleton<TipsDataService> {
//     public:
//         std::vector<TipsData> tipsDatas;
//     };
//     DATA_RECORD(TipsDataService, tipsDatas)
//
// and `res.AddTable<TipsDataService>()` where the game fills its registry (GameResources.cpp).
#include "framework/ResManager.h"

#include "engine/AppStatic.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/TypeName.h"

#include <memory>

template <class T>
class TableSingleton : public engine::Asset {
public:
    static T& Instance() {
        auto& p = inst.Get();
        if (!p) p = ResManager::Instance().LoadConfig<T>();
        if (!p) {
            engine::Log::Info("no data asset {}: using an empty table", engine::SimpleTypeName<T>());
            p = std::make_shared<T>();
            p->SetName(engine::SimpleTypeName<T>());
        }
        return *p;
    }

protected:
    inline static engine::AppStatic<std::shared_ptr<T>> inst;
};
