/*
 * Hands out copies from per-name stacks and takes them back. The object's name is the only link
 * between a copy and its stack, so a copy renamed while in use no longer returns to it.
 */
#include "framework/PoolManager.h"

#include "framework/ResManager.h"

engine::GameObject* PoolManager::CreateObject(const engine::Template* tpl, engine::GameObject* parent) {
    if (!tpl) return nullptr;
    const std::string& k = tpl->name();
    // Creates the stack on first use, which is what later lets `Recycle` accept copies of this
    // name.
    auto& pool = _pools[k];
    // A copy destroyed by someone else while idle reads as null; skip it rather than hand out nothing.
    while (!pool.empty() && !pool.top()) pool.pop();
    if (pool.empty()) pool.push(tpl->Build(k, parent ? parent : &gameObject()));
    engine::GameObject* copy = pool.top().Get();
    // Removed before activation, so code woken by it cannot be given the same copy.
    pool.pop();
    copy->SetActive(true);
    return copy;
}

engine::GameObject* PoolManager::CreateObject(const std::string& n, engine::GameObject* parent) {
    auto it = _originals.find(n);
    if (it == _originals.end()) {
        auto tpl = ResManager::Instance().LoadTemplate(n);
        // A miss is not remembered; the next call asks the registry again.
        if (!tpl) return nullptr;
        it = _originals.emplace(n, std::move(tpl)).first;
    }
    return CreateObject(it->second.get(), parent);
}

void PoolManager::Recycle(engine::GameObject* obj) {
    if (!obj) return;
    auto it = _pools.find(obj->name());
    if (it == _pools.end()) return;
    obj->SetActive(false);
    obj->SetParent(&gameObject());
    it->second.push(engine::Ref<engine::GameObject>(obj));
}

void PoolManager::Clear(const std::string& n) {
    if (auto it = _pools.find(n); it != _pools.end()) {
        auto& pool = it->second;
        while (!pool.empty()) {
            engine::DestroyObject(pool.top().Get());
            pool.pop();
        }
    }
    _originals.erase(n);
}
