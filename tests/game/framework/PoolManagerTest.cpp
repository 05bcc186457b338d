/*
 * Checks a pool that hands out copies of templates by name and takes them back for reuse. The
 * fixture registers one "Bullet" template of version 1, and the tests then drive creation and
 * recycling, checking a copy's identity, parent and active flag. A recycled copy is switched off
 * and kept under the pool's own object until its name is asked for again. Templates reach the pool
 * through the registry, so editing `res` changes what a later fetch finds.
 */
#include "fixtures/AppFixture.h"
#include "fixtures/TestRegistry.h"

#include "framework/PoolManager.h"
#include "framework/PoolMgrExternal.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

using engine::GameObject;

namespace {

// The class name has to match the template name "Bullet", because CreateObject<Bullet>() without a
// name looks the template up by class.
class Bullet : public engine::Component {
public:
    int version = 0;
};

// The version is captured by value, so the builder stays valid after this function returns.
// Reading it back from a copy tells which registration built it.
engine::Template::Builder BulletVersion(int version) {
    return [version](GameObject& root) { root.AddComponent<Bullet>()->version = version; };
}

} // namespace

class PoolManagerTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        res = InstallTestRegistry();
        res->AddTemplate("Bullet", BulletVersion(1));
        pool = PoolManager::Instance();
    }
    GameObject* PoolObject() { return &pool->gameObject(); }

    std::shared_ptr<ResManager> res;
    PoolManager* pool = nullptr;
};

TEST_F(PoolManagerTest, ARecycledCopyComesBackAsTheSameObjectStillUnderThePool) {
    GameObject* layer = GameObject::Create("layer");
    GameObject* first = pool->CreateObject("Bullet", layer);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Bullet") << "pooled copies carry the template's name, no suffix";
    EXPECT_EQ(first->parent(), layer);
    EXPECT_TRUE(first->activeSelf());

    pool->Recycle(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), PoolObject());

    GameObject* again = pool->CreateObject("Bullet", layer);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->parent(), PoolObject()) << "only fresh copies go under the given parent";

    // With the pool empty again, the next one is fresh.
    GameObject* second = pool->CreateObject("Bullet", layer);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->parent(), layer);
}

TEST_F(PoolManagerTest, FreshCopiesWithoutParentGoUnderThePoolAndTypedLookUpsUseTheClassName) {
    Bullet* bullet = pool->CreateObject<Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->version, 1);
    EXPECT_EQ(bullet->gameObject().parent(), PoolObject());
    EXPECT_EQ(pool->CreateObject<Bullet>("Bullet", nullptr)->version, 1);

    // Failed requests must leave no half-made object behind, hence the count. The cast selects the
    // overload that takes a template pointer.
    const size_t before = world().ObjectCount();
    EXPECT_EQ(pool->CreateObject("Nothing"), nullptr);
    EXPECT_EQ(pool->CreateObject(static_cast<const engine::Template*>(nullptr)), nullptr);
    EXPECT_EQ(pool->CreateObject<Bullet>("Nothing"), nullptr);
    EXPECT_EQ(world().ObjectCount(), before);
}

TEST_F(PoolManagerTest, RecyclingAnObjectWithoutAPoolLeavesItAsItWas) {
    // This gives "Bullet" a pool first, so the clone below is turned away for its name and not
    // because no pool exists yet.
    pool->CreateObject("Bullet");
    GameObject* holder = GameObject::Create("holder");
    GameObject* stranger = GameObject::Create("Stranger", holder);
    // A copy made by the registry carries a "(Clone)" suffix, so it has no pool either.
    GameObject* clone = ResManager::Instance().CreateEntity("Bullet", holder);

    for (GameObject* o : {stranger, clone}) {
        pool->Recycle(o);
        EXPECT_TRUE(o->activeSelf()) << o->name();
        EXPECT_EQ(o->parent(), holder) << o->name();
    }
    pool->Recycle(nullptr);
}

TEST_F(PoolManagerTest, ExternalRecycleTakesTheObjectOrTheComponentsObject) {
    GameObject* a = pool->CreateObject("Bullet");
    Bullet* b = pool->CreateObject<Bullet>();
    PoolMgrExternal::Recycle(a);
    PoolMgrExternal::Recycle(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->gameObject().activeSelf());
    // Last in, first out.
    EXPECT_EQ(pool->CreateObject("Bullet"), &b->gameObject());
    EXPECT_EQ(pool->CreateObject("Bullet"), a);
}

TEST_F(PoolManagerTest, ClearDestroysIdleCopiesForgetsTheTemplateAndKeepsThePool) {
    GameObject* busy = pool->CreateObject("Bullet");
    GameObject* idle = pool->CreateObject("Bullet");
    pool->Recycle(idle);
    // The refs turn false once their object is destroyed, which a raw pointer could not show.
    const engine::Ref<GameObject> idleRef(idle);
    const engine::Ref<GameObject> busyRef(busy);

    // The registry now offers a different "Bullet"; only a forgotten template is fetched again.
    res->resDic[ResManager::kTemplate].clear();
    res->AddTemplate("Bullet", BulletVersion(2));
    pool->Clear("Bullet");
    Frame();
    EXPECT_FALSE(idleRef);
    EXPECT_TRUE(busyRef) << "copies in use are not the pool's to destroy";

    Bullet* fresh = pool->CreateObject<Bullet>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->version, 2);

    // The pool itself survived, so a copy handed back is still taken in.
    pool->Recycle(busy);
    EXPECT_FALSE(busy->activeSelf());
    // Pools go by name: `busy` was built from version 1, yet it is handed out again after the
    // clear.
    EXPECT_EQ(pool->CreateObject("Bullet"), busy);
}
