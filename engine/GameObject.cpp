/*
 * Implements the object tree. An object owns its children and components, while parent and owner
 * links are plain pointers back up. Changes to activity, parentage, components or lifetime are
 * handed to the current application's World, which keeps the root objects, so most calls here need
 * a running Application.
 */
#include "engine/GameObject.h"

#include "engine/Application.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform is added directly rather than through Attach, which would call into the world
    // while the object is still being constructed.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->ticks_ = false;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so a component never outlives the object it points at.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Application::Current().world().NewObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    // A negative scene_ makes the object inactive even when its whole parent chain is on. Only
    // this object's own value is checked.
    return scene_ >= 0;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // Read before the flag changes, so the world can tell whether the effective state changed.
    // Turning on a child of an inactive parent, for example, leaves it inactive before and after.
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    Application::Current().world().OnActivationChanged(*this, was);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so making an object its own parent is refused as well.
    // A cycle would make parent walks such as activeInHierarchy endless.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Error("cannot make '{}' a child of its own descendant '{}'", name_, newParent->name_);
            return;
        }
    // These must be read before Reparent changes the parent they depend on.
    const Vector3 pos = transform_->position();
    const Vector3 rot = transform_->eulerAngles();
    const Vector3 scale = transform_->lossyScale();
    Application::Current().world().Reparent(*this, newParent);
    if (worldPositionStays) {
        transform_->SetPosition(pos);
        transform_->SetEulerAngles(rot);
        const Vector3 ps = newParent ? newParent->transform().lossyScale() : Vector3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3. A parent scale of 0 leaves
        // the value undivided.
        auto div = [](float v, float by) { return by == 0 ? v : v / by; };
        transform_->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
}

// The result is a separate list, so a caller may reparent children while looping over it. The
// pointers do not own the objects.
std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

size_t GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Application::Current().world().Roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) return; // root order carries no meaning
    auto& list = parent_->children_;
    const size_t from = GetSiblingIndex();
    // The clamp is what lets SetAsLastSibling pass the largest size_t. The list holds at least
    // this object, so size() - 1 cannot wrap.
    index = std::min(index, list.size() - 1);
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    // The index is the place in the finished list: moving A to 1 in A, B, C first leaves B, C and
    // then gives B, A, C.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<size_t>(-1)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows one child name per path segment, so "a/b" is child b of child a, and an empty path
// returns this object. The first child with a matching name is taken; if the rest of the path
// fails below it, later namesakes are not tried.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner is set before the world hears of the component, so code run from there can already
    // use gameObject().
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Application::Current().world().OnComponentAttached(ref);
}

void DestroyObject(GameObject* object, double delay) {
    if (!object) return;
    auto& app = Application::Current();
    // The due time is on the scaled game clock, the one Step passes to ProcessDestroys, so a time
    // scale of 0 also holds up delayed destruction.
    app.world().ScheduleDestroy(object, app.time().time + delay);
}

void DestroyObject(Component* component, double delay) {
    if (!component) return;
    auto& app = Application::Current();
    app.world().ScheduleDestroy(component, app.time().time + delay);
}

void DestroyImmediate(GameObject* object) {
    if (object) Application::Current().world().DestroyObjectNow(*object);
}

void DestroyImmediate(Component* component) {
    if (component) Application::Current().world().DestroyComponentNow(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent()) Log::Warn("'{}' survives scene loads only with its root object", object->name());
    // The mark goes on the root even when a child was passed in.
    object->root()->dontDestroyOnLoad_ = true;
}

} // namespace engine
