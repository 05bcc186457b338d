/*
 * Owns the tree of game objects and takes their components through Create, Enable, First, the
 * ticks, Disable and Destroy. Roots and prototypes are held by unique_ptr, children by their
 * parent, while live_ holds bare pointers to ticking components. Flags on each component record
 * which calls it has had, so waking an object twice does no harm. Scene loads and scheduled
 * destroys wait in queues until their Process methods run, and RunFirst must reach a component
 * before it can tick. Hooks may change the tree midway, so many loops walk Ref handles and test
 * them before use.
 */
#include "engine/World.h"

#include "engine/Application.h"
#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {

// Gathers the components of the whole subtree, a parent's before its children's, while the tree is
// still intact; DestroyObjectNow later clears their slots in live_ from this list.
void MarkDestroying(GameObject& o, std::vector<Component*>& components) {
    for (const auto& c : o.Components()) components.push_back(c.get());
    for (GameObject* ch : o.Children()) MarkDestroying(*ch, components);
}

// A snapshot of handles lets a caller keep looping while hooks add, remove or destroy entries of
// the original list.
std::vector<Ref<GameObject>> RefsOf(const std::vector<std::unique_ptr<GameObject>>& list) {
    std::vector<Ref<GameObject>> out;
    out.reserve(list.size());
    for (const auto& o : list) out.emplace_back(o.get());
    return out;
}

// An inactive object cuts off its whole subtree. Components are taken whether awoken or not, so
// the callers test awoken_ before delivering.
void CollectAwoken(GameObject& o, std::vector<Ref<Component>>& out) {
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.Components()) out.emplace_back(c.get());
    for (GameObject* ch : o.Children()) CollectAwoken(*ch, out);
}

} // namespace

// Teardown runs hooks and asks Application::Current() for the routines, so the application must
// still be reachable when a world with objects in it dies.
World::~World() { DestroyAll(); }

void World::RegisterScene(int index, std::string name, SceneBuilder builder) {
    scenes_[index] = Scene{std::move(name), std::move(builder)};
}

// Only records the request; the switch happens in ProcessSceneLoad. A second call before then
// replaces the first, while an unknown index leaves an earlier request standing.
void World::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Error("no scene with index {}", index);
        return;
    }
    pendingScene_ = index;
}

const std::string& World::activeSceneName() const {
    // The method returns a reference, so the "no scene" answer needs a string that outlives the
    // call.
    static const std::string none;
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? none : it->second.name;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* World::Find(std::string_view pathOrName) const {
    const size_t slash = pathOrName.find('/');
    if (slash != std::string_view::npos) {
        // For "A/B/C" a root named A is asked for "B/C"; if that misses, the next active root
        // named A is tried.
        const std::string_view first = pathOrName.substr(0, slash);
        for (const auto& r : roots_)
            if (r->name() == first && r->activeInHierarchy())
                if (GameObject* o = r->Find(pathOrName.substr(slash + 1)); o && o->activeInHierarchy()) return o;
        return nullptr;
    }
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        if (o->name() == pathOrName) return o;
        // Pushed last to first, so the stack gives them back in order: of three children, 2, 1, 0
        // go on and child 0 is visited next, before its siblings.
        for (size_t i = o->childCount(); i-- > 0;) stack.push_back(o->GetChild(i));
    }
    return nullptr;
}

// Counts inactive objects too, but not prototypes, which are kept outside roots_.
size_t World::ObjectCount() const {
    size_t n = 0;
    std::vector<const GameObject*> stack;
    for (const auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (size_t i = 0; i < o->childCount(); ++i) stack.push_back(o->GetChild(i));
    }
    return n;
}

GameObject* World::NewObject(std::string name, GameObject* parent, bool prototype) {
    std::unique_ptr<GameObject> o(new GameObject(std::move(name)));
    GameObject* raw = o.get();
    if (prototype) {
        // Scene -1 on a parentless object is how Detach knows to look in prototypes_. Returning
        // early also means a prototype is not woken here.
        raw->scene_ = -1;
        raw->activeSelf_ = false;
        prototypes_.push_back(std::move(o));
        return raw;
    }
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(o));
    } else {
        raw->scene_ = activeScene_ < 0 ? 0 : activeScene_;
        roots_.push_back(std::move(o));
    }
    // During a build the wake waits for EndBuild, so Create hooks see the finished hierarchy
    // rather than a half-built one.
    if (building()) pendingWake_.emplace_back(raw);
    else if (raw->activeInHierarchy()) Wake(*raw);
    return raw;
}

void World::OnComponentAttached(Component& c) {
    if (c.ticks_) {
        c.liveIndex_ = live_.size();
        live_.push_back(&c);
    }
    GameObject& o = c.gameObject();
    // Wakes the whole object, not just this component; the flags make Wake pass over those already
    // served.
    if (building()) pendingWake_.emplace_back(&o);
    else if (o.activeInHierarchy()) Wake(o);
}

void World::OnComponentEnabled(Component& c) {
    if (!c.awoken_ || c.enableDelivered_ || !c.gameObject().activeInHierarchy()) return;
    // Set before the call, so a hook that toggles its own component finds the state already up to
    // date. It also pairs each Disable with an earlier Enable.
    c.enableDelivered_ = true;
    c.Enable();
    if (!c.started_) pendingFirst_.emplace_back(&c);
}

void World::OnComponentDisabled(Component& c) {
    if (!c.enableDelivered_) return;
    c.enableDelivered_ = false;
    c.Disable();
}

void World::OnActivationChanged(GameObject& o, bool wasActiveInHierarchy) {
    const bool now = o.activeInHierarchy();
    if (!wasActiveInHierarchy && now) {
        if (building()) pendingWake_.emplace_back(&o);
        else Wake(o);
    } else if (wasActiveInHierarchy && !now) {
        Sleep(o);
    }
}

// Creates and enables the object's components in order, then wakes its active children. The index
// loop reads the size afresh, so components attached by a hook are reached too.
void World::Wake(GameObject& o) {
    const Ref<GameObject> self(&o);
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        const Ref<Component> cref(c);
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Create();
            // Create may have destroyed or deactivated the object, and then nothing more may be
            // touched or delivered.
            if (!self || !o.activeInHierarchy()) return;
            if (!cref) continue;
        }
        if (c->enabled_ && !c->enableDelivered_) {
            c->enableDelivered_ = true;
            c->Enable();
            if (!c->started_) pendingFirst_.emplace_back(c);
            if (!self || !o.activeInHierarchy()) return;
        }
    }
    for (const Ref<GameObject>& child : RefsOf(o.children_))
        if (child && child->activeSelf_ && self && o.activeInHierarchy()) Wake(*child);
}

// Stops routines even on components that are disabled, then delivers Disable where Enable was
// delivered. Children with activeSelf_ off are skipped, as they were already asleep.
void World::Sleep(GameObject& o) {
    const Ref<GameObject> self(&o);
    auto& routines = Application::Current().routines();
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        routines.StopAll(*c);
        if (c->enableDelivered_) {
            c->enableDelivered_ = false;
            c->Disable();
            if (!self) return;
        }
    }
    for (const Ref<GameObject>& child : RefsOf(o.children_))
        if (child && child->activeSelf_) Sleep(*child);
}

void World::EndBuild() {
    // Builds can nest; only the outermost end releases the queued wakes.
    if (--buildDepth_ > 0) return;
    // Moved to a local list, since a hook may start another build that fills pendingWake_ again.
    // An object can be listed several times, once for each component attached.
    auto list = std::move(pendingWake_);
    pendingWake_.clear();
    for (const Ref<GameObject>& o : list)
        if (o && o->activeInHierarchy()) Wake(*o);
}

void World::ProcessSceneLoad() {
    if (!pendingScene_) return;
    const int index = *pendingScene_;
    // Cleared before any hook or builder runs, so a LoadScene made from one of them survives as
    // the next request.
    pendingScene_.reset();
    for (const Ref<GameObject>& r : RefsOf(roots_))
        if (r && !r->dontDestroyOnLoad_) DestroyObjectNow(*r);
    activeScene_ = index;
    Log::Info("scene {} '{}' loaded", index, activeSceneName());
    BuildScope scope(*this);
    scenes_.at(index).builder();
}

// Repeats until the queue is empty, so components enabled inside a First get theirs in the same
// call.
void World::RunFirst() {
    while (!pendingFirst_.empty()) {
        auto list = std::move(pendingFirst_);
        pendingFirst_.clear();
        for (const Ref<Component>& r : list) {
            Component* c = r.Get();
            // A component disabled since it was queued is skipped, and enabling it queues it
            // again. Setting started_ keeps a duplicate entry from running First twice.
            if (c && c->enableDelivered_ && !c->started_) {
                c->started_ = true;
                c->First();
            }
        }
    }
}

void World::RunTick() {
    ++iterating_;
    // The count is fixed up front: components attached during the pass are appended beyond n and
    // wait for the next one.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->enableDelivered_ && c->started_) c->Tick();
    }
    --iterating_;
    // Destroyed components leave null slots, because closing the gaps during the loop would shift
    // entries under its index.
    CompactLive();
}

void World::RunLateTick() {
    ++iterating_;
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        if (c && c->enableDelivered_ && c->started_) c->LateTick();
    }
    --iterating_;
    CompactLive();
}

// Closes the gaps in order and renumbers: [A, null, C] becomes [A, C], with C's liveIndex_ going
// from 2 to 1. Does nothing while a tick pass is running.
void World::CompactLive() {
    if (!liveDirty_ || iterating_ > 0) return;
    size_t out = 0;
    for (Component* c : live_)
        if (c) {
            c->liveIndex_ = out;
            live_[out++] = c;
        }
    live_.resize(out);
    liveDirty_ = false;
}

void World::ScheduleDestroy(Object* target, double dueTime) {
    // Stores the handle's index and generation instead of a pointer, so the entry can outlast its
    // target.
    pendingDestroy_.push_back({target->HandleIndex(), target->HandleGeneration(), dueTime});
}

void World::ProcessDestroys(double gameTime) {
    // Due entries leave the queue before hooks run, and the loop looks again afterwards, so a
    // destroy scheduled by a hook and already due happens in this call. An entry due at 2.0 is
    // taken at 1.9999999995.
    for (;;) {
        std::vector<PendingDestroy> due;
        std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
            if (p.due > gameTime + 1e-9) return false; // same slack as scaled waits
            due.push_back(p);
            return true;
        });
        if (due.empty()) return;
        for (const auto& p : due) {
            Object* o = Object::Lookup(p.index, p.generation);
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(*c);
        }
    }
}

void World::StopRoutinesIn(GameObject& o) {
    auto& routines = Application::Current().routines();
    for (const auto& c : o.components_) routines.StopAll(*c);
    for (const auto& ch : o.children_) StopRoutinesIn(*ch);
}

// Parents come before children, and a component that never had Create gets no Destroy.
void World::RunDestroyHooks(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i)
        if (o.components_[i]->awoken_) o.components_[i]->Destroy();
    for (GameObject* ch : o.Children()) RunDestroyHooks(*ch);
}

// The order matters: Disable comes before Destroy, hooks run while the subtree is still whole, and
// memory is freed last. The reference is dead once this returns.
void World::DestroyObjectNow(GameObject& o) {
    if (o.destroying_) return;
    std::vector<Component*> components;
    MarkDestroying(o, components);
    o.destroying_ = true;
    for (GameObject* ch : o.Children()) ch->destroying_ = true;

    if (o.activeInHierarchy()) Sleep(o);
    StopRoutinesIn(o);
    RunDestroyHooks(o);
    // Hooks may have started routines again; none may outlive the object.
    StopRoutinesIn(o);

    for (Component* c : components)
        if (c->liveIndex_ != static_cast<size_t>(-1) && c->liveIndex_ < live_.size() && live_[c->liveIndex_] == c) {
            // The slot is nulled before the component is freed, so a tick pass in progress steps
            // over it.
            live_[c->liveIndex_] = nullptr;
            liveDirty_ = true;
        }
    Detach(o).reset();
    CompactLive();
}

void World::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("the Transform of '{}' cannot be destroyed on its own", c.name());
        return;
    }
    GameObject& o = c.gameObject();
    // The object's own teardown already covers its components.
    if (o.destroying_) return;
    auto& routines = Application::Current().routines();
    routines.StopAll(c);
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.Disable();
    }
    if (c.awoken_) c.Destroy();
    // Stopped a second time because Disable or Destroy may have started new routines.
    routines.StopAll(c);
    if (c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        liveDirty_ = true;
    }
    auto& list = o.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    CompactLive();
}

// Hands ownership to the caller, so dropping the result deletes the object. Null means it was not
// in the list it should belong to.
std::unique_ptr<GameObject> World::Detach(GameObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : (o.scene_ < 0 && !o.parent_ ? prototypes_ : roots_);
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list.end()) return nullptr;
    auto owned = std::move(*it);
    list.erase(it);
    o.parent_ = nullptr;
    return owned;
}

void World::Reparent(GameObject& o, GameObject* newParent) {
    // Read before Detach, which clears parent_ and with it the old state in the hierarchy.
    const bool was = o.activeInHierarchy();
    auto owned = Detach(o);
    if (!owned) return;
    const int scene = newParent ? newParent->scene_ : (activeScene_ < 0 ? 0 : activeScene_);
    std::vector<GameObject*> stack{&o};
    while (!stack.empty()) {
        GameObject* x = stack.back();
        stack.pop_back();
        x->scene_ = scene;
        for (const auto& ch : x->children_) stack.push_back(ch.get());
    }
    o.parent_ = newParent;
    if (newParent) {
        // ProcessSceneLoad tests this flag on roots only; a child shares the fate of its parent.
        o.dontDestroyOnLoad_ = false;
        newParent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    OnActivationChanged(o, was);
}

void World::DeliverPause(bool paused) {
    // All receivers are collected before the first call, so a hook can destroy objects without
    // upsetting the walk.
    std::vector<Ref<Component>> list;
    for (const auto& r : roots_) CollectAwoken(*r, list);
    for (const auto& c : list)
        if (c && c->awoken_) c->Pause(paused);
}

void World::DeliverQuit() {
    std::vector<Ref<Component>> list;
    for (const auto& r : roots_) CollectAwoken(*r, list);
    for (const auto& c : list)
        if (c && c->awoken_) c->Quit();
}

void World::DestroyAll() {
    for (const Ref<GameObject>& r : RefsOf(roots_))
        if (r) DestroyObjectNow(*r);
    for (const Ref<GameObject>& r : RefsOf(prototypes_))
        if (r) DestroyObjectNow(*r);
    // Cleared last, since the destroy hooks above may still have queued work.
    pendingWake_.clear();
    pendingFirst_.clear();
    pendingDestroy_.clear();
    pendingScene_.reset();
}

} // namespace engine
