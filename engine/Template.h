#pragma once
// A named recipe for an object tree, standing in for an editor-made prefab: a builder that adds the
// components and children of a root object and sets their fields. Copies are named "<name>(Clone)".
#include "engine/Asset.h"
#include "engine/Ref.h"

#include <functional>
#include <string>

namespace engine {

class GameObject;

class Template : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder builder) : Asset(std::move(name)), builder_(std::move(builder)) {}

    // A woken copy named "<name>(Clone)" under `parent` (none: the active scene's root).
    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // A woken copy with exactly the given name.
    GameObject* Build(std::string name, GameObject* parent = nullptr) const;
    // The template's own object tree: built once, never active, in no scene. Read its fields; do not
    // change them.
    GameObject& Prototype() const;

private:
    Builder builder_;
    mutable Ref<GameObject> prototype_;
};

} // namespace engine
