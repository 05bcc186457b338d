/*
 * Keeps named assets in one list per kind and loads lazy ones when `Find` first reaches them.
 * `Instance` sets up the registry, the `Add` methods append to its lists, and the look-ups,
 * including `CreateEntity`, go through `Find`.
 */
#include "framework/ResManager.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Resources.h"

const std::shared_ptr<engine::Asset>& ResManager::Entry::Get() {
    if (!loaded) {
        // Marked only after a successful load: a table that failed to parse fails again when asked again,
        // instead of quietly reading as absent.
        asset = loader ? loader() : nullptr;
        // Also set when the loader gave null, so a missing table is looked for only once.
        loaded = true;
    }
    return asset;
}

ResManager& ResManager::Instance() {
    auto& res = inst.Get();
    if (!res) {
        res = std::dynamic_pointer_cast<ResManager>(engine::Resources::Load("ResManager"));
        if (!res) {
            engine::Log::Warn("no built-in resource 'ResManager': the registry is empty");
            // The empty registry is stored too, so later calls neither retry the load nor repeat
            // the warning.
            res = std::make_shared<ResManager>();
        }
    }
    return *res;
}

void ResManager::Add(const std::string& kind, std::shared_ptr<engine::Asset> asset) {
    if (!asset) return;
    std::string name = asset->name();
    // Already loaded, so `Get` never needs the null loader.
    resDic[kind].push_back(Entry{std::move(name), std::move(asset), nullptr, true});
}

void ResManager::AddLazy(const std::string& kind, std::string name, Loader loader) {
    resDic[kind].push_back(Entry{std::move(name), nullptr, std::move(loader), false});
}

std::shared_ptr<engine::Template> ResManager::AddTemplate(std::string name, engine::Template::Builder builder) {
    auto tpl = std::make_shared<engine::Template>(std::move(name), std::move(builder));
    Add(kTemplate, tpl);
    return tpl;
}

std::filesystem::path ResManager::TableFile(const std::string& name) {
    return engine::Application::Current().tablesDir() / (name + ".json");
}

void ResManager::NoTableFile(const std::string& name) {
    engine::Log::Info("table {}: no file {}", name, TableFile(name).string());
}

std::shared_ptr<engine::Asset> ResManager::Find(const std::string& kind, const std::string& n) {
    auto list = resDic.find(kind);
    if (list == resDic.end()) return nullptr;
    // The first match decides even if it loads to null; a later entry with the same name is never
    // tried.
    for (Entry& e : list->second)
        if (e.name == n) return e.Get();
    return nullptr;
}

engine::GameObject* ResManager::CreateEntity(const std::string& n, engine::GameObject* parent) {
    auto tpl = LoadTemplate(n);
    return tpl ? tpl->Instantiate(parent) : nullptr;
}
