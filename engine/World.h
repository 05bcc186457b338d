#pragma once
// Owns every GameObject of one application and runs their lifecycle: waking (Create/Enable), First,
// Tick and LateTick passes, deferred and immediate destruction, and scene loads by index.
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class World {
public:
    using SceneBuilder = std::function<void()>;

    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Scenes are addressed by index; the builder creates the scene's objects.
    void RegisterScene(int index, std::string name, SceneBuilder builder);
    bool HasScene(int index) const { return scenes_.count(index) != 0; }
    // The load happens at the start of the next frame.
    void LoadScene(int index);
    int activeScene() const { return activeScene_; }
    const std::string& activeSceneName() const;
    bool loadPending() const { return pendingScene_.has_value(); }

    // While a build scope is open, new objects and components are not woken; closing the outermost scope
    // wakes everything built inside it, so builders can wire a whole tree before any Create runs.
    class BuildScope {
    public:
        explicit BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }
        ~BuildScope() { world_.EndBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Inside a build, makes what is created now wake at once (a manager made on demand from a builder
    // must not wait for the builder's tree).
    class ImmediateScope {
    public:
        explicit ImmediateScope(World& w) : world_(w), saved_(w.buildDepth_) { world_.buildDepth_ = 0; }
        ~ImmediateScope() { world_.buildDepth_ = saved_; }
        ImmediateScope(const ImmediateScope&) = delete;
        ImmediateScope& operator=(const ImmediateScope&) = delete;

    private:
        World& world_;
        int saved_;
    };

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    std::vector<GameObject*> RootObjects() const;
    // The first component of type T on an active object, in tree order.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(false)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const auto& r : roots_) {
            auto part = r->GetComponentsInChildren<T>(false);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    // An active object by name or by path from a root ("Canvas/panel/btn").
    GameObject* Find(std::string_view pathOrName) const;
    size_t ObjectCount() const;

    // Frame steps, called by the application.
    void ProcessSceneLoad();
    void RunFirst();
    void RunTick();
    void RunLateTick();
    void ProcessDestroys(double gameTime);
    void DeliverPause(bool paused);
    void DeliverQuit();
    // Destroys every object, survivors and prototypes included, running Disable and Destroy.
    void DestroyAll();

    // Used by GameObject, Component and the destroy functions.
    GameObject* NewObject(std::string name, GameObject* parent, bool prototype = false);
    void OnComponentAttached(Component& c);
    void OnComponentEnabled(Component& c);
    void OnComponentDisabled(Component& c);
    void OnActivationChanged(GameObject& o, bool wasActiveInHierarchy);
    void ScheduleDestroy(Object* target, double dueTime);
    void DestroyObjectNow(GameObject& o);
    void DestroyComponentNow(Component& c);
    void Reparent(GameObject& o, GameObject* newParent);
    std::unique_ptr<GameObject> Detach(GameObject& o);
    bool building() const { return buildDepth_ > 0; }

private:
    struct Scene {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingDestroy {
        uint32_t index, generation;
        double due;
    };

    void EndBuild();
    void Wake(GameObject& o);
    void Sleep(GameObject& o);
    void StopRoutinesIn(GameObject& o);
    void RunDestroyHooks(GameObject& o);
    void CompactLive();

    std::map<int, Scene> scenes_;
    int activeScene_ = -1;
    std::optional<int> pendingScene_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> prototypes_;

    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> pendingWake_;
    std::vector<Ref<Component>> pendingFirst_;
    std::vector<Component*> live_;
    bool liveDirty_ = false;
    int iterating_ = 0;
    std::vector<PendingDestroy> pendingDestroy_;
};

} // namespace engine
