/*
 * Checks the registry that keeps templates and data assets in one list per kind and finds them by
 * exact name. Typed look-ups also need the found entry to be of the requested type, and they fall
 * back on the class name when no name is given. Loading a template gives access to its dormant
 * prototype, while CreateEntity makes a live copy in the world. The last tests cover how the
 * shared instance comes about: the registration in force at the first Instance() call counts, and
 * it holds until another application starts.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TestRegistry.h"

#include "GameResources.h"
#include "framework/ResManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"

#include <memory>
#include <string>

using engine::GameObject;

namespace {

// The tag tells same-named assets apart.
class ShopTable : public engine::Asset {
public:
    using engine::Asset::Asset;
    int tag = 0;
};

// A second asset type, so that a look-up can find the right name but the wrong type.
class RuleTable : public engine::Asset {
public:
    using engine::Asset::Asset;
};

// `creates` counts the Create() calls: it stays 0 on a prototype and is 1 on a copy that has been
// woken once.
class Marker : public engine::Component {
public:
    int tag = 0;
    int creates = 0;

protected:
    void Create() override { ++creates; }
};

// Adds a Marker carrying `tag`, so tests can tell same-named templates apart.
engine::Template::Builder Tagged(int tag) {
    return [tag](GameObject& root) { root.AddComponent<Marker>()->tag = tag; };
}

std::shared_ptr<ShopTable> Shop(const std::string& name, int tag) {
    auto t = std::make_shared<ShopTable>(name);
    t->tag = tag;
    return t;
}

} // namespace

class ResManagerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        res = InstallTestRegistry();
    }
    std::shared_ptr<ResManager> res;
};

TEST_F(ResManagerTest, LooksUpTheFirstEntryWithExactlyThatNameInTheKindsList) {
    auto first = res->AddTemplate("Bullet", Tagged(1));
    res->AddTemplate("Bullet", Tagged(2));
    res->AddTemplate("bullet", Tagged(3));
    res->Add(ResManager::kDataAsset, Shop("Shop", 1));
    res->Add(ResManager::kDataAsset, Shop("Shop", 2));
    res->Add(ResManager::kDataAsset, std::make_shared<RuleTable>("Rules"));
    res->Add(ResManager::kDataAsset, Shop("Rules", 3));

    ResManager& r = ResManager::Instance();
    ASSERT_EQ(&r, res.get());
    EXPECT_EQ(r.LoadTemplate("Bullet"), first);
    EXPECT_EQ(r.LoadTemplate<Marker>("bullet")->tag, 3);
    EXPECT_EQ(r.LoadTemplate("BULLET"), nullptr);
    EXPECT_EQ(r.LoadTemplate("Bullet "), nullptr);
    EXPECT_EQ(r.LoadRes<ShopTable>("Shop")->tag, 1);
    // The first "Rules" is not a ShopTable; the later one that is does not count.
    EXPECT_EQ(r.LoadRes<ShopTable>("Rules"), nullptr);
    // Shows that the entry is there, so the null above comes from its type and not from a missing
    // name.
    EXPECT_NE(r.LoadRes<RuleTable>("Rules"), nullptr);
    // Each kind has its own list.
    EXPECT_EQ(r.LoadRes<ShopTable>("Bullet"), nullptr);
    EXPECT_EQ(r.LoadTemplate("Shop"), nullptr);
}

TEST_F(ResManagerTest, LoadConfigFindsTheDataAssetNamedAfterTheClass) {
    EXPECT_EQ(ResManager::Instance().LoadConfig<ShopTable>(), nullptr);
    res->Add(ResManager::kDataAsset, Shop("Shop", 1));
    // The "Shop" entry comes first as a decoy; tag 2 proves that the whole class name is matched.
    res->Add(ResManager::kDataAsset, Shop("ShopTable", 2));
    auto found = ResManager::Instance().LoadConfig<ShopTable>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->tag, 2);
    EXPECT_EQ(ResManager::Instance().LoadConfig<RuleTable>(), nullptr);
}

TEST_F(ResManagerTest, TemplateComponentIsReadFromTheNeverWokenPrototype) {
    res->AddTemplate("Mask", Tagged(5));
    Marker* marker = ResManager::Instance().LoadTemplate<Marker>("Mask");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->tag, 5);
    EXPECT_EQ(marker->creates, 0);
    // The prototype belongs to no scene, and the world's object count stays at 0 even after it has
    // been loaded.
    EXPECT_EQ(marker->gameObject().scene(), -1);
    EXPECT_EQ(world().ObjectCount(), 0u);
    EXPECT_EQ(ResManager::Instance().LoadTemplate<Marker>("Missing"), nullptr);
}

TEST_F(ResManagerTest, CreateEntityMakesAWokenCopyUnderTheParent) {
    res->AddTemplate("Course", Tagged(7));
    // Named after the class for the call without a name below. Tag 8 against 7 shows that this
    // template was chosen, though both carry a Marker.
    res->AddTemplate("Marker", Tagged(8));
    GameObject* parent = GameObject::Create("canvas");

    GameObject* copy = ResManager::Instance().CreateEntity("Course", parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Course(Clone)");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->GetComponent<Marker>()->creates, 1);

    Marker* atRoot = ResManager::Instance().CreateEntity<Marker>();
    ASSERT_NE(atRoot, nullptr);
    EXPECT_EQ(atRoot->tag, 8) << "without a name the class name is used";
    EXPECT_EQ(atRoot->gameObject().parent(), nullptr);

    // A missing template gives null and adds nothing to the world, with or without a parent.
    const size_t before = world().ObjectCount();
    EXPECT_EQ(ResManager::Instance().CreateEntity("Nope", parent), nullptr);
    EXPECT_EQ(ResManager::Instance().CreateEntity<Marker>("Nope"), nullptr);
    EXPECT_EQ(world().ObjectCount(), before);
}

// Installs no test registry in its set-up, so each test decides what is registered before its
// first Instance() call.
class ResManagerInstanceTest : public AppFixture {};

TEST_F(ResManagerInstanceTest, WithNothingRegisteredTheRegistryIsEmptyAndSaysSo) {
    // Empties the log so that the message checked below can only come from the Instance() call.
    engine::LogCapture::Clear();
    ResManager& r = ResManager::Instance();
    EXPECT_TRUE(r.resDic.empty());
    EXPECT_TRUE(engine::LogCapture::Contains("ResManager"));
    EXPECT_EQ(&ResManager::Instance(), &r);
}

TEST_F(ResManagerInstanceTest, TheGameRegistersItsRegistryAndEachApplicationLoadsItsOwn) {
    // Has to come before the first Instance() call, which loads whatever is registered at that
    // moment.
    RegisterGameResources();
    engine::LogCapture::Clear();
    ResManager* first = &ResManager::Instance();
    EXPECT_FALSE(engine::LogCapture::Contains("no built-in resource"));

    InstallTestRegistry(); // replaces the registration, but the registry is already loaded
    EXPECT_EQ(&ResManager::Instance(), first);

    StartApp();
    // The new application has not loaded a registry yet, so this time the replacement takes
    // effect.
    auto next = InstallTestRegistry();
    EXPECT_EQ(&ResManager::Instance(), next.get());
}
