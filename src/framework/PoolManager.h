#pragma once
// Reuses copies of templates instead of making and destroying them. Idle copies wait, hidden, under the
// pool's own object, in one stack per template name; a copy taken again stays there (only fresh copies
// go under the caller's parent).
#include "framework/SceneSingleton.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/TypeName.h"

#include <map>
#include <memory>
#include <stack>
#include <string>

class PoolManager : public SceneSingleton<PoolManager> {
public:
    // A copy named exactly like the template; null for no template.
    engine::GameObject* CreateObject(const engine::Template* tpl, engine::GameObject* parent = nullptr);
    // The same for the registry template `n`; null when the registry has none.
    engine::GameObject* CreateObject(const std::string& n, engine::GameObject* parent = nullptr);
    template <class T>
    T* CreateObject(const std::string& n, engine::GameObject* parent = nullptr) {
        engine::GameObject* copy = CreateObject(n, parent);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* CreateObject(engine::GameObject* parent = nullptr) {
        return CreateObject<T>(engine::SimpleTypeName<T>(), parent);
    }

    // Hides the copy and keeps it for the next CreateObject. An object whose name has no pool is left
    // exactly as it is.
    void Recycle(engine::GameObject* obj);
    // Destroys the idle copies of `n` and forgets its template; the (now empty) pool stays.
    void Clear(const std::string& n);

private:
    std::map<std::string, std::shared_ptr<engine::Template>> _originals;
    std::map<std::string, std::stack<engine::Ref<engine::GameObject>>> _pools;
};
