/*
 * Runs small scenes one frame at a time and compares the exact order of the hooks that reach their
 * components with a written-out list. A Recorder appends each hook it gets to a log owned by the
 * running test, reached through one global pointer because components are built deep inside scene
 * and template builders. Tests alternate between acting (create, destroy, load, pause, quit),
 * calling Frame() and emptying the log with Take(), so an expectation covers just the hooks since
 * the last Take(). What is logged before the next Frame() therefore ran inside the call itself.
 * The last tests check templates and transforms by direct queries, without the log.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/render/WindowPause.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Null outside a running test. It points at the fixture's vector and doesn't own it, so it must
// not outlive that fixture.
std::vector<std::string>* g_log = nullptr;

// Writes every hook it receives, prefixed by its tag.
class Recorder : public Component {
public:
    // The tag is the only thing that tells objects apart in the log, so a test with several
    // recorders needs a different one for each.
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}
    std::string tag_;

protected:
    void Create() override { Put("Create"); }
    void Enable() override { Put("Enable"); }
    void First() override { Put("First"); }
    void Tick() override { Put("Tick"); }
    void LateTick() override { Put("LateTick"); }
    void Disable() override { Put("Disable"); }
    void Destroy() override { Put("Destroy"); }
    void Pause(bool p) override { Put(p ? "Pause(true)" : "Pause(false)"); }
    void Quit() override { Put("Quit"); }

private:
    // Does nothing when no log is set, so a hook that arrives outside SetUp and TearDown is
    // dropped instead of writing through a null pointer.
    void Put(const char* hook) {
        if (g_log) g_log->push_back(tag_ + ":" + hook);
    }
};

class LifecycleTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        g_log = &log;
    }
    // The base tears down first, while the log is still connected, so hooks it may trigger land in
    // a live vector. The pointer is cleared before the member vector goes away with the fixture.
    void TearDown() override {
        AppFixture::TearDown();
        g_log = nullptr;
    }
    // Hands over the entries and leaves an empty vector in the same place, so the global pointer
    // stays valid. Calling it without using the result simply discards what was logged so far.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, SceneLoadWakesEverythingBeforeAnyFirstAndFirstBeforeAnyTick) {
    world().RegisterScene(1, "menu", [] {
        auto* a = GameObject::Create("a");
        a->AddComponent<Recorder>("a");
        auto* b = GameObject::Create("b", a);
        b->AddComponent<Recorder>("b");
        // Switched off while the scene is still being built, so this object has no hook at all in
        // the expected list. The disabled component on "c" differs: its object is active, so it
        // gets Create, but no Enable, First or Tick.
        auto* off = GameObject::Create("off");
        off->AddComponent<Recorder>("off");
        off->SetActive(false);
        auto* c = GameObject::Create("c");
        c->AddComponent<Recorder>("c")->SetEnabled(false);
    });
    world().LoadScene(1);
    EXPECT_TRUE(Take().empty()) << "the load waits for the next frame";
    Frame();
    EXPECT_EQ(Take(), (V{"a:Create", "a:Enable", "b:Create", "b:Enable", "c:Create", "a:First", "b:First", "a:Tick",
                         "b:Tick", "a:LateTick", "b:LateTick"}));
}

TEST_F(LifecycleTest, RuntimeObjectIsWokenInsideTheCallAndTicksFromTheNextFrame) {
    struct Spawner : Component {
        // Without this flag the second frame would spawn another object, whose Create and Enable
        // would show up among the hooks expected from the first.
        bool done = false;
        void Tick() override {
            if (done) return;
            done = true;
            GameObject::Create("late")->AddComponent<Recorder>("late");
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Frame();
    // Creation and enabling happen within the spawning Tick, yet First, Tick and LateTick are
    // absent: an object born in the middle of a frame joins the loop one frame later.
    EXPECT_EQ(Take(), (V{"late:Create", "late:Enable"}));
    Frame();
    EXPECT_EQ(Take(), (V{"late:First", "late:Tick", "late:LateTick"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotCreatedUntilActivatedAndReenableSkipsCreateAndFirst) {
    auto* o = GameObject::Create("o");
    // Must come before AddComponent, because adding a component to an active object at run time
    // wakes it on the spot.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>("o");
    Frame();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);
    EXPECT_EQ(Take(), (V{"o:Create", "o:Enable"}));
    // Lets First and the first Tick happen and discards them, so a repeated Create or First after
    // reactivation would stand out below.
    Frame();
    Take();
    o->SetActive(false);
    EXPECT_EQ(Take(), (V{"o:Disable"}));
    Frame();
    EXPECT_TRUE(Take().empty()) << "no Tick while inactive";
    // Changed while the object is inactive, so the two switches are tested apart: Enable arrives
    // only once both the object and the component are on.
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_TRUE(Take().empty()) << "a disabled component gets no Enable";
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (V{"o:Enable"}));
}

TEST_F(LifecycleTest, DeferredDestroyWaitsForTheEndOfTheFrameImmediateDoesNot) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    auto* child = GameObject::Create("child", a);
    child->AddComponent<Recorder>("child");
    // The raw pointers dangle once the objects are destroyed, so later checks go through these
    // references, which then compare equal to null.
    Ref<GameObject> ra(a), rchild(child);
    Frame();
    Take();

    DestroyObject(a);
    EXPECT_TRUE(ra) << "alive until step 7";
    EXPECT_TRUE(Take().empty());
    Frame();
    // The doomed tree still gets a full frame. Teardown then goes through it in two passes, parent
    // first in both: Disable for the whole tree, then Destroy, so no object is destroyed while
    // another is still enabled.
    EXPECT_EQ(Take(), (V{"a:Tick", "child:Tick", "a:LateTick", "child:LateTick", "a:Disable", "child:Disable",
                         "a:Destroy", "child:Destroy"}));
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rchild == nullptr);
    EXPECT_THROW((void)ra->name(), NullReferenceError);

    auto* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    Take();
    Ref<GameObject> rb(b);
    // No frame has run since "b" was created, so it never had First or Tick. It was woken, though,
    // and that is enough to earn Disable and Destroy.
    DestroyImmediate(b);
    EXPECT_EQ(Take(), (V{"b:Disable", "b:Destroy"}));
    EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, DestroyHookOnlyForObjectsThatWereEverActiveAndDelayUsesScaledTime) {
    auto* never = GameObject::Create("never");
    never->SetActive(false);
    never->AddComponent<Recorder>("never");
    DestroyImmediate(never);
    EXPECT_TRUE(Take().empty());

    auto* d = GameObject::Create("d");
    Ref<GameObject> rd(d);
    // Thirty frames at normal speed make up the 0.5 s. The sixty frames at scale 0 add nothing, 29
    // more fall just short, and the next one completes the delay.
    DestroyObject(d, 0.5);
    app->SetTimeScale(0);
    Frames(60);
    EXPECT_TRUE(rd) << "scaled delay stands still at time scale 0";
    app->SetTimeScale(1);
    Frames(29);
    EXPECT_TRUE(rd);
    Frame();
    EXPECT_FALSE(rd);
}

TEST_F(LifecycleTest, SceneChangeKeepsSurvivorsWithoutRerunningTheirHooks) {
    world().RegisterScene(0, "launch", [] {
        GameObject::Create("keep")->AddComponent<Recorder>("keep");
        GameObject::Create("old")->AddComponent<Recorder>("old");
    });
    world().RegisterScene(1, "menu", [] { GameObject::Create("new")->AddComponent<Recorder>("new"); });
    world().LoadScene(0);
    Frame();
    // Called after the first scene has loaded and before the next load is requested, which is what
    // lets "keep" outlive its scene.
    DontDestroyOnLoad(world().Find("keep"));
    Take();
    world().LoadScene(1);
    Frame();
    // The old scene is torn down before the new one is built, and "new" gets its First before the
    // survivor ticks. "keep" shows only Tick and LateTick, and stays ahead of the newcomer.
    EXPECT_EQ(Take(), (V{"old:Disable", "old:Destroy", "new:Create", "new:Enable", "new:First", "keep:Tick", "new:Tick",
                         "keep:LateTick", "new:LateTick"}));
    EXPECT_EQ(world().activeScene(), 1);
    EXPECT_NE(world().Find("keep"), nullptr);
    EXPECT_EQ(world().Find("old"), nullptr);
}

TEST_F(LifecycleTest, PauseInsideAFrameIsDeliveredAtItsEndAndQuitRunsQuitDisableDestroy) {
    struct Pauser : Component {
        void Tick() override { Application::Current().SetPaused(true); }
    };
    GameObject::Create("r")->AddComponent<Recorder>("r");
    auto* p = GameObject::Create("p")->AddComponent<Pauser>();
    Take();
    Frame();
    // The pause is requested during Tick, but LateTick still runs and the hook comes last, so a
    // frame is never cut in half.
    EXPECT_EQ(Take(), (V{"r:First", "r:Tick", "r:LateTick", "r:Pause(true)"}));
    // Takes the component away so that no further Tick can pause the app again. Outside a frame,
    // the resume below is delivered at once, with no Frame() needed.
    DestroyImmediate(&p->gameObject());
    app->SetPaused(false);
    EXPECT_EQ(Take(), (V{"r:Pause(false)"}));
    app->Quit();
    EXPECT_EQ(Take(), (V{"r:Quit", "r:Disable", "r:Destroy"}));
}

// The window back-end's events, as SDL delivers them, become one pause and one resume.
TEST_F(LifecycleTest, GoingToTheBackgroundPausesOnceAndComingBackResumesOnce) {
    auto app_ = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    const V both = {"r:Pause(true)", "r:Pause(false)"};
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        V hooks;
    };
    // In the case with two causes, minimising pauses, losing focus adds no second hook, and
    // restoring lifts only the first cause, so one Pause(true) is all that is logged.
    const std::vector<Case> cases = {
        {"a phone's trip to the background", {app_(SDL_APP_WILLENTERBACKGROUND), app_(SDL_APP_DIDENTERBACKGROUND),
                                              app_(SDL_APP_WILLENTERFOREGROUND), app_(SDL_APP_DIDENTERFOREGROUND)}, both},
        {"minimise, which also hides", {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_HIDDEN),
                                        window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_RESTORED)}, both},
        {"hidden alone", {window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN)}, both},
        {"focus lost on the desktop", {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)}, both},
        {"returns without a pause", {window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_SHOWN),
                                     window(SDL_WINDOWEVENT_FOCUS_GAINED), app_(SDL_APP_DIDENTERFOREGROUND)}, {}},
        {"minimised, then focus lost: back only once both are back",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_RESTORED)},
         {"r:Pause(true)"}},
        {"moving and resizing are no pause", {window(SDL_WINDOWEVENT_MOVED), window(SDL_WINDOWEVENT_SIZE_CHANGED)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an app of its own, since one of them ends paused and would otherwise
        // spoil the next.
        StartApp();
        GameObject::Create("r")->AddComponent<Recorder>("r");
        Frame();
        Take();
        auto& pause = app->GetService<WindowPause>();
        for (const SDL_Event& e : c.events) pause.Handle(e);
        EXPECT_EQ(Take(), c.hooks);
        // No hooks or a full pair leave the app running; a single hook is the unmatched
        // Pause(true).
        EXPECT_EQ(app->paused(), c.hooks.size() == 1);
    }
}

TEST_F(LifecycleTest, TemplateCopiesAreNamedCloneAndWokenAfterTheWholeTreeIsBuilt) {
    struct NeedsChild : Component {
        bool sawChild = false;
        void Create() override { sawChild = gameObject().Find("child") != nullptr; }
    };
    // The component is added before the child exists. Were it woken inside AddComponent, its
    // Create would find no child, so sawChild proves that waking waits for the builder to finish.
    Template t("Block Group", [](GameObject& root) {
        root.AddComponent<NeedsChild>();
        GameObject::Create("child", &root);
    });
    GameObject* copy = t.Instantiate();
    EXPECT_EQ(copy->name(), "Block Group(Clone)");
    EXPECT_TRUE(copy->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(copy->sourceTemplate(), &t);

    GameObject& proto = t.Prototype();
    EXPECT_FALSE(proto.activeInHierarchy());
    EXPECT_FALSE(proto.GetComponent<NeedsChild>()->sawChild) << "a prototype is never woken";
    EXPECT_EQ(&t.Prototype(), &proto);
    // The prototype holds a NeedsChild as well, so this also shows that the search passes over it.
    EXPECT_EQ(world().FindObjectOfType<NeedsChild>(), copy->GetComponent<NeedsChild>());
}

TEST_F(LifecycleTest, TransformComposesParentPositionRotationAndScale) {
    auto* p = GameObject::Create("p");
    p->transform().SetLocalPosition({1, 2, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale turns (1,0,0) into (2,0,0), its 90 degree turn makes that (0,2,0), and
    // its position brings it to (1,4,0).
    const Vector3 w = c->transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // With no parent left, local values equal world values, so the inherited position and scale
    // have to be written into the child.
    c->SetParent(nullptr);
    EXPECT_NEAR(c->transform().localPosition().y, 4, 1e-5) << "world position stays";
    EXPECT_NEAR(c->transform().localScale().x, 2, 1e-5);
}

} // namespace
