#pragma once
// The resource registry: templates and data tables found by name. Each asset kind has its own list and
// a look-up takes the first entry in list order whose name matches exactly (case-sensitive). The game's
// content is put together in RegisterGameResources and loaded from the built-in resources under the
// name "ResManager" the first time anyone asks.
#include "framework/JsonData.h"

#include "engine/AppStatic.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/TypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class ResManager : public engine::Asset {
public:
    static constexpr const char* kTemplate = "Template";
    static constexpr const char* kDataAsset = "DataAsset";

    using Loader = std::function<std::shared_ptr<engine::Asset>()>;

    // One registered asset. Tables are read on their first look-up rather than at start, so a run only
    // pays for the tables it uses; an entry whose loader gives nothing stays empty.
    struct Entry {
        std::string name;
        std::shared_ptr<engine::Asset> asset;
        Loader loader;
        bool loaded = true;

        const std::shared_ptr<engine::Asset>& Get();
    };

    // Asset kind -> its assets, in look-up order.
    std::map<std::string, std::vector<Entry>> resDic;

    ResManager() : engine::Asset("ResManager") {}

    static ResManager& Instance();

    // The list an asset type is kept in.
    template <class T>
    static const char* KindOf() {
        if constexpr (std::is_base_of_v<engine::Template, T>) return kTemplate;
        else return kDataAsset;
    }

    // --- Filling the registry -------------------------------------------------------------------------
    void Add(const std::string& kind, std::shared_ptr<engine::Asset> asset);
    void AddLazy(const std::string& kind, std::string name, Loader loader);
    std::shared_ptr<engine::Template> AddTemplate(std::string name, engine::Template::Builder builder);
    // The data table T, read from <tables>/<T's class name>.json on its first look-up. No file: the
    // asset is absent (and TableSingleton falls back to an empty table). A malformed file: DataError.
    template <class T>
    void AddTable() {
        const std::string name = engine::SimpleTypeName<T>();
        AddLazy(kDataAsset, name, [name]() -> std::shared_ptr<engine::Asset> {
            auto table = std::make_shared<T>();
            if (!JsonData::ReadFile(TableFile(name), *table)) {
                NoTableFile(name);
                return nullptr;
            }
            table->SetName(name);
            return table;
        });
    }
    static std::filesystem::path TableFile(const std::string& name);

    // --- Look-ups --------------------------------------------------------------------------------------
    // The first asset named `n` in `kind`'s list (loading it if need be), or null.
    std::shared_ptr<engine::Asset> Find(const std::string& kind, const std::string& n);

    template <class T>
    std::shared_ptr<T> LoadRes(const std::string& n) {
        return std::dynamic_pointer_cast<T>(Find(KindOf<T>(), n));
    }
    template <class T>
    std::shared_ptr<T> LoadConfig() {
        return std::dynamic_pointer_cast<T>(Find(kDataAsset, engine::SimpleTypeName<T>()));
    }
    std::shared_ptr<engine::Template> LoadTemplate(const std::string& n) { return LoadRes<engine::Template>(n); }
    // The T component on the root of template `n`'s prototype: readable, never woken, not to be changed.
    template <class T>
    T* LoadTemplate(const std::string& n) {
        auto tpl = LoadTemplate(n);
        return tpl ? tpl->Prototype().GetComponent<T>() : nullptr;
    }

    // A new copy of template `n` ("n(Clone)") under `parent`, or at the scene root; null without such a
    // template.
    engine::GameObject* CreateEntity(const std::string& n, engine::GameObject* parent = nullptr);
    template <class T>
    T* CreateEntity(const std::string& n, engine::GameObject* parent = nullptr) {
        engine::GameObject* copy = CreateEntity(n, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* CreateEntity(engine::GameObject* parent = nullptr) {
        return CreateEntity<T>(engine::SimpleTypeName<T>(), parent);
    }

private:
    static void NoTableFile(const std::string& name);

    inline static engine::AppStatic<std::shared_ptr<ResManager>> inst;
};
