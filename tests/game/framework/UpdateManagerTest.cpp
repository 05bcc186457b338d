/*
 * Checks the once-per-second round in which UpdateManager runs registered actions and enabled
 * behaviours. Both append to one call list, so the tests see order as well as number of calls. The
 * first frame runs a round at once; later rounds wait until a full second of scaled time has
 * gathered. Enabling a behaviour adds an update of its own outside the rounds.
 */
#include "fixtures/AppFixture.h"

#include "framework/UpdatableBehaviour.h"
#include "framework/UpdateManager.h"

#include "engine/GameObject.h"

#include <string>
#include <utility>
#include <vector>

using engine::GameObject;
using V = std::vector<std::string>;

namespace {

V* g_calls = nullptr;

class Ticker : public UpdatableBehaviour {
public:
    explicit Ticker(std::string tag = "t") : tag_(std::move(tag)) {}
    void OnUpdate() override {
        if (g_calls) g_calls->push_back(tag_);
    }

private:
    std::string tag_;
};

} // namespace

// Frames of a quarter second: exact in binary, so one second is exactly four frames.
class UpdateManagerTest : public AppFixture {
protected:
    static constexpr double kQuarter = 0.25;

    void SetUp() override {
        AppFixture::SetUp();
        g_calls = &calls;
    }
    // The list stays connected while the base tears down, and is let go before the fixture's
    // member is destroyed.
    void TearDown() override {
        AppFixture::TearDown();
        g_calls = nullptr;
    }
    V Take() { return std::exchange(calls, {}); }
    Ticker* Add(const std::string& tag) { return GameObject::Create(tag)->AddComponent<Ticker>(tag); }

    V calls;
};

TEST_F(UpdateManagerTest, ActionsRunOnTheFirstFrameThenOncePerSecondInRegistrationOrder) {
    UpdateManager* manager = UpdateManager::Instance();
    int runs = 0;
    manager->AddEvent([&] { calls.push_back("a"); });
    manager->AddEvent([&] { calls.push_back("b"); ++runs; });

    std::vector<int> runsAfterFrame;
    for (int frame = 0; frame < 9; ++frame) {
        Frame(kQuarter);
        runsAfterFrame.push_back(runs);
    }
    // Round one comes on frame 1. Four more quarters complete a second on frame 5, and four more
    // on frame 9.
    EXPECT_EQ(runsAfterFrame, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
    EXPECT_EQ(Take(), (V{"a", "b", "a", "b", "a", "b"}));

    // Scaled time: with the game stopped, the second never completes.
    app->SetTimeScale(0);
    Frames(8, kQuarter);
    EXPECT_EQ(runs, 3);
}

TEST_F(UpdateManagerTest, ActionsAreRemovedByIdentity) {
    UpdateManager* manager = UpdateManager::Instance();
    // Kept in variables because removal needs the same Action again; an equal-looking lambda in a
    // new Action does not match.
    UpdateManager::Action a([&] { calls.push_back("a"); });
    UpdateManager::Action b([&] { calls.push_back("b"); });
    manager->AddEvent(a);
    manager->AddEvent(b);
    manager->AddEvent(a);
    manager->RemoveEvent(a);                                    // the later "a" goes
    manager->RemoveEvent(UpdateManager::Action([&] { calls.push_back("b"); })); // a look-alike is not b
    Frame(kQuarter);
    // From a, b, a the last entry was removed. Had the first gone instead, the order would be b,
    // a.
    EXPECT_EQ(Take(), (V{"a", "b"}));
}

TEST_F(UpdateManagerTest, ABehaviourEnabledMidSecondUpdatesAtOnceThenWithTheOthers) {
    Ticker* early = Add("early");
    EXPECT_EQ(Take(), V{"early"}) << "enabling updates at once";
    Frame(kQuarter); // the manager's first frame runs everything
    EXPECT_EQ(Take(), V{"early"});

    Frame(kQuarter);
    Ticker* late = Add("late");
    EXPECT_EQ(Take(), V{"late"});
    // One quarter passed before "late" was added, so these two make 0.75 s and the next frame
    // completes the second. Enabling did not restart the count.
    Frames(2, kQuarter);
    EXPECT_TRUE(Take().empty()) << "nothing until the second is over";
    Frame(kQuarter);
    EXPECT_EQ(Take(), (V{"early", "late"}));

    // Disabled: off the list. Enabled again: at once, then back in the round (now after "late").
    early->SetEnabled(false);
    // Four quarters are one second, hence exactly one round.
    Frames(4, kQuarter);
    EXPECT_EQ(Take(), V{"late"});
    early->SetEnabled(true);
    EXPECT_EQ(Take(), V{"early"});
    Frames(4, kQuarter);
    EXPECT_EQ(Take(), (V{"late", "early"}));

    // Deactivating the object takes its behaviour off the list just as disabling the component
    // does.
    late->gameObject().SetActive(false);
    Frames(4, kQuarter);
    EXPECT_EQ(Take(), V{"early"});
}
