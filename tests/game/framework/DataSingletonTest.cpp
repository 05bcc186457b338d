/*
 * Checks the life of a record owned by a singleton component: it starts from the stored copy or
 * from Default, is written on pause, quit or Save, and can be deleted from the store. The test
 * holder counts its callbacks, so their order and number can be checked. Every run of the app uses
 * the same temporary folder, and Restart begins a new run over it, which is how a reload is
 * tested. Pointers to a holder belong to one run and must be fetched again after Restart.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TempDir.h"

#include "framework/DataRoot.h"
#include "framework/DataSingleton.h"
#include "framework/JsonData.h"

#include "engine/GameObject.h"
#include "engine/SaveStore.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// The zeros and the empty name here differ from what Default returns, so a record that was never
// filled in can be told from a default one.
struct UScore {
    int best = 0;
    std::string player;
    std::vector<int> history;
    int saves = 0;
};
// The names listed here become the keys of the stored JSON object, and the name of the type
// becomes the key in the save store.
DATA_RECORD(UScore, best, player, history, saves)

class ScoreHolder : public DataSingleton<ScoreHolder, UScore> {
public:
    int awakes = 0;
    int starts = 0;
    // Set in OnAwake: true if the record already carries the default name or the one a test
    // stores, false if it is still blank.
    bool dataReadyAtAwake = false;

protected:
    UScore Default() override { return UScore{10, "guest", {1}, 0}; }
    void OnAwake() override {
        ++awakes;
        dataReadyAtAwake = data.player == "guest" || data.player == "ann";
    }
    void OnStart() override { ++starts; }
    // Runs right before every write, so its change is part of what is stored.
    void OnPreSave() override { ++data.saves; }
};

} // namespace

class DataSingletonTest : public AppFixture {
protected:
    // Starts the app through Restart, so that even the first run saves into the temporary folder.
    void SetUp() override { Restart(); }
    // A new run of the game over the same save folder.
    void Restart() {
        auto o = DefaultOptions();
        o.saveDir = saves.path();
        StartApp(o);
    }
    engine::SaveStore& store() { return app->GetService<engine::SaveStore>(); }
    // A key that is not stored reads as JSON null, so a comparison fails with a clear difference
    // instead of a parse error.
    nlohmann::json Stored() { return nlohmann::json::parse(store().Load("UScore").value_or("null")); }

    // Belongs to the test and not to the app, so the saved files outlast each Restart.
    TempDir saves;
};

TEST_F(DataSingletonTest, StartsFromTheDefaultUnderTheDataRootWhenNothingIsStored) {
    ASSERT_FALSE(store().HasKey("UScore"));
    ScoreHolder* holder = ScoreHolder::Instance();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->data.best, 10);
    EXPECT_EQ(holder->data.player, "guest");
    EXPECT_TRUE(holder->dataReadyAtAwake) << "the record is in place before OnAwake";
    EXPECT_EQ(holder->awakes, 1);
    EXPECT_EQ(holder->gameObject().name(), "ScoreHolder");
    EXPECT_EQ(holder->gameObject().parent(), &DataRoot::Instance()->gameObject());
    EXPECT_TRUE(DataRoot::Instance()->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(ScoreHolder::Instance(), holder);
    EXPECT_FALSE(store().HasKey("UScore")) << "nothing is written before a pause, quit or Save()";

    // OnAwake already ran inside Instance, but OnStart waits for the first frame.
    Frame();
    EXPECT_EQ(holder->starts, 1);

    // The holder goes along with the data root through scene changes.
    world().RegisterScene(1, "menu", [] {});
    // The scene change is given two frames; the same pointer afterwards shows that the holder was
    // neither destroyed nor made anew.
    world().LoadScene(1);
    Frames(2);
    EXPECT_EQ(ScoreHolder::Instance(), holder);
}

TEST_F(DataSingletonTest, PauseWritesTheRecordUnderItsTypeNameAndTheNextRunReadsItBack) {
    ScoreHolder* holder = ScoreHolder::Instance();
    holder->data.best = 4200;
    holder->data.player = "ann";
    holder->data.history = {3, 1, 4};

    app->SetPaused(false);
    EXPECT_FALSE(store().HasKey("UScore")) << "resuming writes nothing";

    app->SetPaused(true);
    // saves is already 1 in the stored text, because OnPreSave raised it before the record was
    // written.
    EXPECT_EQ(Stored(), nlohmann::json::parse(R"({"best": 4200, "player": "ann", "history": [3, 1, 4], "saves": 1})"));

    holder->data.best = 4300;
    // Quitting writes once more, so the hook runs again and saves becomes 2. Loading does not run
    // it, so the next run still sees 2.
    app->Quit();
    EXPECT_EQ(Stored()["best"], 4300);
    EXPECT_EQ(Stored()["saves"], 2);

    Restart();
    const UScore& loaded = ScoreHolder::Instance()->data;
    EXPECT_EQ(loaded.best, 4300);
    EXPECT_EQ(loaded.player, "ann");
    EXPECT_EQ(loaded.history, (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(loaded.saves, 2);
    EXPECT_TRUE(ScoreHolder::Instance()->dataReadyAtAwake);
}

TEST_F(DataSingletonTest, AfterClearAllEveryPauseAndQuitDeletesTheKeyForGood) {
    ScoreHolder* holder = ScoreHolder::Instance();
    holder->Save();
    ASSERT_TRUE(store().HasKey("UScore"));

    ScoreHolder::ClearAll();
    // Without the clearing, the pause below would write this 99 to the store.
    holder->data.best = 99;
    app->SetPaused(true);
    EXPECT_FALSE(store().HasKey("UScore"));
    EXPECT_EQ(holder->data.best, 99) << "clearing leaves the record in memory alone";

    // An explicit Save still writes, but the next pause deletes again: the flag is never unset.
    holder->Save();
    ASSERT_TRUE(store().HasKey("UScore"));
    app->SetPaused(false);
    app->SetPaused(true);
    EXPECT_FALSE(store().HasKey("UScore"));

    holder->Save();
    app->Quit();
    EXPECT_FALSE(store().HasKey("UScore"));
}

TEST_F(DataSingletonTest, ResetDataAndClearTouchOnlyTheirOwnSide) {
    ScoreHolder* holder = ScoreHolder::Instance();
    holder->data.best = 5;
    holder->Save();

    // ResetData puts Default back in memory and leaves the store alone; Clear, further down,
    // deletes the stored key and leaves memory alone.
    holder->ResetData();
    EXPECT_EQ(holder->data.best, 10);
    EXPECT_EQ(Stored()["best"], 5) << "reset is not written until the next save";

    holder->data.best = 6;
    holder->Clear();
    EXPECT_FALSE(store().HasKey("UScore"));
    EXPECT_EQ(holder->data.best, 6);
}

TEST_F(DataSingletonTest, InstanceDoesNotLookForAHolderPlacedInTheScene) {
    auto* placed = engine::GameObject::Create("placed")->AddComponent<ScoreHolder>();
    EXPECT_EQ(placed->awakes, 1);
    // The placed component wakes up like any other, but Instance makes its own and keeps returning
    // that one. Two holders then exist, and code that goes through Instance does not see the
    // placed one.
    ScoreHolder* made = ScoreHolder::Instance();
    EXPECT_NE(made, placed);
    EXPECT_EQ(ScoreHolder::Instance(), made);
    EXPECT_EQ(world().FindObjectsOfType<ScoreHolder>().size(), 2u);
}

TEST_F(DataSingletonTest, AnUnreadableStoredRecordFallsBackToTheDefault) {
    // Stored before the first call of Instance, since that is when the record is read. Text in a
    // number field makes the record unreadable, so best is 10 from Default.
    store().Save("UScore", R"({"best": "lots"})");
    EXPECT_EQ(ScoreHolder::Instance()->data.best, 10);
}
