/*
 * Pins down when the four singleton bases make, find, publish and drop their instances. The hooks
 * of the test components write their names to a shared log through Put, which the fixture connects
 * for the length of a test and the tests drain with Take, so both the set and the order of calls
 * are checked. Frames are advanced by hand, which tells hooks that run inside Instance() from
 * those that wait for the next frame. Calling StartApp in the middle of a test replaces the
 * application and shows what state goes with it.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TestRegistry.h"

#include "framework/EntitySingleton.h"
#include "framework/LocalSingleton.h"
#include "framework/SceneSingleton.h"
#include "framework/Singleton.h"

#include "engine/GameObject.h"
#include "engine/World.h"

#include <string>
#include <utility>
#include <vector>

using engine::GameObject;
using V = std::vector<std::string>;

namespace {

// Not owned: it points at the log of the running fixture. While it is null, Put drops its line, so
// hooks may fire outside a test without harm.
V* g_log = nullptr;
void Put(std::string line) {
    if (g_log) g_log->push_back(std::move(line));
}

class Jukebox : public SceneSingleton<Jukebox> {
public:
    // No test calls this, so an "Init" line would mean that the base class did, and the exact log
    // comparisons would fail.
    void Init() override { Put("Init"); }

protected:
    void OnAwake() override { Put("OnAwake"); }
    void OnStart() override { Put("OnStart"); }
    void OnCreate() override { Put("OnCreate"); }
};

// Asks for the Jukebox from its own creation hook, as managers do of each other while a scene wakes.
class JukeboxUser : public engine::Component {
public:
    // Not owned. It keeps what Instance() returned at creation time, for comparison once the scene
    // is complete.
    Jukebox* seen = nullptr;

protected:
    void Create() override { seen = Jukebox::Instance(); }
};

// The prefix in its log lines keeps its hooks apart from those of Jukebox.
class Overlay : public LocalSingleton<Overlay> {
protected:
    void OnAwake() override { Put("Overlay.OnAwake"); }
    void OnStart() override { Put("Overlay.OnStart"); }
};

struct Counter : Singleton<Counter> {
    int value = 0;
};

} // namespace

// Outside the anonymous namespace on purpose: the template is looked up by the qualified class name.
namespace guides {
// Counts its hooks per object instead of logging them, so a test can tell whether this very
// instance was woken or started, and how often.
class Guide : public EntitySingleton<Guide> {
public:
    int awakes = 0;
    int starts = 0;

protected:
    void OnAwake() override { ++awakes; }
    void OnStart() override { ++starts; }
};
} // namespace guides

class SingletonTest : public AppFixture {
protected:
    // The log is connected after the base set-up, so hooks that run while the application starts
    // are not recorded.
    void SetUp() override {
        AppFixture::SetUp();
        g_log = &log;
    }
    // The base is torn down first, while the log still exists, so hooks fired by that have a valid
    // target. Clearing the pointer afterwards keeps it from dangling once the fixture is gone.
    void TearDown() override {
        AppFixture::TearDown();
        g_log = nullptr;
    }
    // Hands over the lines and leaves the log empty, so each check sees just what happened since
    // the previous Take.
    V Take() { return std::exchange(log, {}); }
    V log;
};

TEST_F(SingletonTest, SceneSingletonInNoSceneIsCreatedOnceAwakeThenCreateBeforeInstanceReturns) {
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    // OnStart is absent because it waits for a frame; it turns up alone after the Frame() call
    // below.
    EXPECT_EQ(Take(), (V{"OnAwake", "OnCreate"}));
    EXPECT_EQ(made->gameObject().name(), "Jukebox");
    EXPECT_TRUE(made->gameObject().dontDestroyOnLoad());

    EXPECT_EQ(Jukebox::Instance(), made);
    EXPECT_EQ(world().FindObjectsOfType<Jukebox>().size(), 1u);
    EXPECT_TRUE(Take().empty()) << "a second Instance() must neither create nor call hooks";

    Frame();
    EXPECT_EQ(Take(), V{"OnStart"});

    // Survives a scene change; Init is the launcher's business, never the base class's.
    world().RegisterScene(1, "menu", [] {});
    world().LoadScene(1);
    Frames(2);
    EXPECT_EQ(Jukebox::Instance(), made);
    EXPECT_EQ(world().FindObjectsOfType<Jukebox>().size(), 1u);
    EXPECT_TRUE(Take().empty());
}

TEST_F(SingletonTest, SceneSingletonPlacedInTheSceneIsUsedAndNeverGetsOnCreate) {
    Jukebox* placed = nullptr;
    JukeboxUser* user = nullptr;
    // The lambda fills locals of the test by reference. They stay valid because the scene is
    // loaded and built within this test.
    world().RegisterScene(0, "launch", [&] {
        // The user wakes before the Jukebox, so its Instance() call has to find the placed one.
        user = GameObject::Create("user")->AddComponent<JukeboxUser>();
        placed = GameObject::Create("Music")->AddComponent<Jukebox>();
    });
    world().LoadScene(0);
    Frame();

    EXPECT_EQ(user->seen, placed);
    EXPECT_EQ(Jukebox::Instance(), placed);
    EXPECT_EQ(world().FindObjectsOfType<Jukebox>().size(), 1u);
    // One OnAwake and no OnCreate: the early request from the user found the placed object instead
    // of making one.
    EXPECT_EQ(Take(), (V{"OnAwake", "OnStart"}));
}

TEST_F(SingletonTest, SceneSingletonOnceCreatedIsNeverSearchedForOrCreatedAgain) {
    Jukebox* first = Jukebox::Instance();
    // A second one in a scene takes over, and both live on.
    Jukebox* second = GameObject::Create("another")->AddComponent<Jukebox>();
    // The newcomer publishes itself on waking and replaces the first as the instance, without
    // destroying it.
    EXPECT_EQ(Jukebox::Instance(), second);
    EXPECT_EQ(world().FindObjectsOfType<Jukebox>().size(), 2u);

    engine::DestroyImmediate(&second->gameObject());
    engine::DestroyImmediate(&first->gameObject());
    // Drops the lines of both creations, so the final check speaks for the last Instance() call
    // alone.
    Take();
    // Null, not a fresh Jukebox: that one was already made on demand is remembered beyond the life
    // of the object. Callers must therefore expect null after a destruction.
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_TRUE(world().FindObjectsOfType<Jukebox>().empty());
    EXPECT_TRUE(Take().empty());
}

TEST_F(SingletonTest, SceneSingletonStartsCleanInEveryApplication) {
    Jukebox* old = Jukebox::Instance();
    engine::DestroyImmediate(&old->gameObject());
    // A new application forgets that a Jukebox was ever made, so the next Instance() creates one
    // again, where the test above got null.
    StartApp();
    Take();
    ASSERT_NE(Jukebox::Instance(), nullptr);
    EXPECT_EQ(Take(), (V{"OnAwake", "OnCreate"}));
}

TEST_F(SingletonTest, EntitySingletonIsACopyOfTheTemplateNamedByItsQualifiedClassName) {
    auto res = InstallTestRegistry();
    // A decoy under the bare class name. A lookup by "Guide" would copy this one, which carries no
    // Guide component.
    res->AddTemplate("Guide", [](GameObject& root) { GameObject::Create("wrong", &root); });
    res->AddTemplate("guides::Guide", [](GameObject& root) {
        root.AddComponent<guides::Guide>();
        GameObject::Create("finger", &root);
    });

    guides::Guide* guide = guides::Guide::Instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->gameObject().name(), "guides::Guide(Clone)");
    EXPECT_NE(guide->gameObject().Find("finger"), nullptr);
    EXPECT_TRUE(guide->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(guide->awakes, 1);
    EXPECT_EQ(guides::Guide::Instance(), guide);

    Frame();
    EXPECT_EQ(guide->starts, 1);
    EXPECT_EQ(world().FindObjectsOfType<guides::Guide>().size(), 1u);
}

TEST_F(SingletonTest, EntitySingletonAlreadyInTheWorldIsNotCopiedAgain) {
    auto res = InstallTestRegistry();
    res->AddTemplate("guides::Guide", [](GameObject& root) { root.AddComponent<guides::Guide>(); });
    // Puts a Guide into the world without going through Instance(), which then has to find it
    // rather than copy the template a second time.
    auto* existing = res->CreateEntity<guides::Guide>("guides::Guide");
    ASSERT_NE(existing, nullptr);

    EXPECT_EQ(guides::Guide::Instance(), existing);
    EXPECT_EQ(world().FindObjectsOfType<guides::Guide>().size(), 1u);
}

TEST_F(SingletonTest, EntitySingletonWithoutTemplateIsADetachedDefaultAndNeverRetries) {
    auto res = InstallTestRegistry();
    guides::Guide* guide = guides::Guide::Instance();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(world().ObjectCount(), 0u) << "the fallback instance belongs to no scene object";
    // Without a scene object there is no life cycle, so the hooks of the fallback do not run. It
    // can be read, but it is not updated.
    EXPECT_EQ(guide->awakes, 0);

    // The template turning up later changes nothing.
    res->AddTemplate("guides::Guide", [](GameObject& root) { root.AddComponent<guides::Guide>(); });
    EXPECT_EQ(guides::Guide::Instance(), guide);
    Frame();
    EXPECT_EQ(world().ObjectCount(), 0u);
}

TEST_F(SingletonTest, LocalSingletonPublishesItselfOnCreationAndGoesWithItsScene) {
    EXPECT_EQ(Overlay::Instance(), nullptr) << "never made on demand";
    world().RegisterScene(0, "launch", [] { GameObject::Create("overlay")->AddComponent<Overlay>(); });
    world().RegisterScene(1, "menu", [] {});
    world().LoadScene(0);
    Frame();
    ASSERT_NE(Overlay::Instance(), nullptr);
    EXPECT_EQ(Overlay::Instance()->gameObject().name(), "overlay");
    EXPECT_EQ(Take(), (V{"Overlay.OnAwake", "Overlay.OnStart"}));

    // The object belongs to the scene being left and, unlike a SceneSingleton made on demand, goes
    // with it; the published pointer must go back to null too.
    world().LoadScene(1);
    Frame();
    EXPECT_EQ(Overlay::Instance(), nullptr);

    Overlay* other = GameObject::Create("other")->AddComponent<Overlay>();
    // SetInstance changes just the published pointer: the component lives on and can be published
    // again afterwards.
    Overlay::SetInstance(nullptr);
    EXPECT_EQ(Overlay::Instance(), nullptr);
    Overlay::SetInstance(other);
    EXPECT_EQ(Overlay::Instance(), other);
}

TEST_F(SingletonTest, PlainSingletonIsOnePerApplication) {
    Counter::Instance().value = 7;
    EXPECT_EQ(Counter::Instance().value, 7);
    // The 7 belonged to the previous application; the new one begins with the member's initial
    // value.
    StartApp();
    EXPECT_EQ(Counter::Instance().value, 0);
}

TEST_F(SingletonTest, SceneSingletonMadeOnDemandWhileASceneIsBuiltStillWakesBeforeInstanceReturns) {
    Jukebox* seen = nullptr;
    world().RegisterScene(1, "menu", [&] {
        engine::GameObject::Create("builder part");
        seen = Jukebox::Instance();
        // Logged from inside the scene builder. If waking were put off until the build is over,
        // this line would come before the hooks and read "not enabled".
        Put(seen && seen->isActiveAndEnabled() ? "enabled" : "not enabled");
    });
    world().LoadScene(1);
    Frame();
    ASSERT_NE(seen, nullptr);
    const V got = Take();
    // Guards the indexing below. OnStart may follow as a later entry, so just the first three are
    // compared.
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ((V{got[0], got[1], got[2]}), (V{"OnAwake", "OnCreate", "enabled"}));
}
