/*
 * Makes object trees by creating a root in the current world and running the stored builder on it,
 * all within a BuildScope. Build makes a new tree per call, while Prototype keeps one and reuses
 * it.
 */
#include "engine/Template.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace engine {

GameObject* Template::Build(std::string objectName, GameObject* parent) const {
    World& world = Application::Current().world();
    World::BuildScope scope(world);
    GameObject* root = world.NewObject(std::move(objectName), parent);
    root->sourceTemplate_ = this;
    if (builder_) builder_(*root);
    return root;
}

GameObject* Template::Instantiate(GameObject* parent) const { return Build(name() + "(Clone)", parent); }

GameObject& Template::Prototype() const {
    // The tree is built again if the reference no longer yields an object.
    if (GameObject* p = prototype_.Get()) return *p;
    World& world = Application::Current().world();
    World::BuildScope scope(world);
    GameObject* root = world.NewObject(name(), nullptr, true);
    root->sourceTemplate_ = this;
    if (builder_) builder_(*root);
    prototype_ = root;
    return *root;
}

} // namespace engine
