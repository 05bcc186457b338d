#pragma once
// A node of the scene tree: a name, an active flag, a Transform, components and children. The world
// owns every object; code keeps raw pointers only where the object cannot go away under it, Ref
// handles everywhere else.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Template;
class World;

class GameObject final : public Object {
public:
    // A new object under `parent`, or at the root of the active scene. Its components' Create and
    // Enable run as they are added, unless a template or scene is being built (then at the build's end).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless `worldPositionStays` is false.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t i) const { return children_.at(i).get(); }
    std::vector<GameObject*> Children() const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by a path of names such as "panel/btnNext"; null when there is none.
    GameObject* Find(std::string_view path) const;
    GameObject* root();

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The scene the object belongs to; -1 for template prototypes, which live in no scene.
    int scene() const { return scene_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    // The template this object was built from, if any.
    const Template* sourceTemplate() const { return sourceTemplate_; }

private:
    friend class World;
    friend class Template;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject* object);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    int scene_ = 0;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    const Template* sourceTemplate_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

// Destroys at the end of the frame (step 7), or after `delay` scaled seconds. The object reads as alive
// until then.
void DestroyObject(GameObject* object, double delay = 0);
void DestroyObject(Component* component, double delay = 0);
// Destroys now: Disable and Destroy run inside this call.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps a root object and its subtree alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
