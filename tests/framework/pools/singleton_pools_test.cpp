/*
 * Exercises the pools from creation to teardown: templates carry a CacheMe naming their pool,
 * SingletonPools::Create wakes or makes an instance, and Delete puts it back to sleep. Each kind
 * of pool has a holder object under "[GENERATED]" with a PoolWatcher on it, unless parent transfer
 * moves the watcher elsewhere. The probes count the spawn and despawn calls, which tells a woken
 * instance from a new one.
 */
#include "framework/pools/singleton_pools.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/search.h"
#include "framework/framework_fixture.h"
#include "framework/pools/cache_me.h"
#include "framework/pools/pool_watcher.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tf {
namespace {

/// Counts what its pooled object hears.
class PoolProbe : public Component, public IPoolable {
public:
    void OnSpawn() override { ++spawns; }
    void OnDespawn() override { ++despawns; }
    int spawns = 0;
    int despawns = 0;
};

const glm::quat kNoTurn{1, 0, 0, 0};

class PoolsTest : public testing::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The probe has to be a registered type, or copies made from a template could not carry
        // it.
        Types::Register<PoolProbe>("PoolProbe");
        // Adding the component enables it, and that alone creates the holders, so the tests can
        // look them up straight away.
        pools = &Make("Pools").Add<SingletonPools>();
    }

    /// A template asleep outside the scene, with a probe on itself and on a child.
    SceneObject& Template(std::string name, Pool pool, bool cacheEnabled = true) {
        SceneObject& made = SceneObject::Create(std::move(name), app().world().templates());
        CacheMe& cache = made.Add<CacheMe>();
        cache.pool = pool;
        cache.SetEnabled(cacheEnabled);
        made.Add<PoolProbe>();
        // The child's probe shows whether the calls reach the whole tree and not just its root.
        SceneObject::Create("Part", made.transform()).Add<PoolProbe>();
        return made;
    }
    static std::string ParentName(const SceneObject& object) {
        // An object at the scene's root yields an empty name, so comparisons fail cleanly without
        // dereferencing null.
        return object.parentObject() ? object.parentObject()->name() : "";
    }
    static std::size_t Children(const char* holder) { return Search::Find(holder)->transform().childCount(); }

    SingletonPools* pools = nullptr;
};

TEST_F(PoolsTest, EnablingMakesOneHolderAndPoolForEachKind) {
    SceneObject* root = Search::Find("[GENERATED]");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> holders;
    for (Transform* child : root->transform().children()) {
        holders.push_back(child->object().name());
        EXPECT_NE(child->object().Get<PoolWatcher>(), nullptr);
    }
    // The order is that of creation. Names need not match the enumerators: Pool::Audio lives in
    // "Sounds".
    EXPECT_EQ(holders, (std::vector<std::string>{"Projectiles", "Entities", "Decals", "Sounds"}));
    EXPECT_EQ(pools->FindPool(Pool::Audio)->object().name(), "Sounds");
    EXPECT_EQ(pools->FindPool(Pool::None), nullptr);

    pools->SetEnabled(false);
    pools->SetEnabled(true);
    EXPECT_EQ(root->transform().childCount(), 4u) << "enabled again, it keeps its pools";
    EXPECT_EQ(&SingletonPools::GetPoolDefaultParent(Pool::Decals), &pools->FindPool(Pool::Decals)->transform());
}

TEST_F(PoolsTest, APooledInstanceIsPutToSleepAndWokenAgain) {
    SceneObject& bullet = Template("Bullet", Pool::Projectiles);
    SceneObject& shooter = Make("Shooter");
    SceneObject* made = SingletonPools::Create(&bullet, &shooter, {1, 0, 0}, kNoTurn);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ParentName(*made), "Projectiles");
    EXPECT_EQ(made->Get<CacheMe>()->prototype.get(), &bullet);
    EXPECT_EQ(made->Get<CacheMe>()->owner.get(), &shooter);
    // These references outlive the Delete below because a pooled instance is only deactivated; its
    // components and their counts remain.
    PoolProbe& probe = *made->Get<PoolProbe>();
    PoolProbe& part = *made->transform().GetChild(0).object().Get<PoolProbe>();
    EXPECT_EQ(probe.spawns, 1) << "a new instance hears OnSpawn too";
    EXPECT_EQ(part.spawns, 1) << "so do its descendants";

    SingletonPools::Delete(*made);
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(probe.despawns, 1);
    // This overload takes no owner, and the instance's earlier owner must be cleared, or the woken
    // bullet would still count as the shooter's.
    SceneObject* again = SingletonPools::Create(&bullet, {0, 0, 5}, kNoTurn);
    EXPECT_EQ(again, made);
    EXPECT_TRUE(again->activeSelf());
    testing::ExpectVecNear(again->transform().position(), {0, 0, 5});
    EXPECT_EQ(probe.spawns, 2);
    EXPECT_EQ(again->Get<CacheMe>()->owner.get(), nullptr);
}

TEST_F(PoolsTest, SleepingInstancesWakeLastInFirstOut) {
    SceneObject& bullet = Template("Bullet", Pool::Entities);
    SceneObject* a = SingletonPools::Create(&bullet, {}, kNoTurn);
    SceneObject* b = SingletonPools::Create(&bullet, {}, kNoTurn);
    // Put to sleep in the order a, b, so b is on top and wakes first.
    SingletonPools::Delete(*a);
    SingletonPools::Delete(*b);
    EXPECT_EQ(SingletonPools::Create(&bullet, {}, kNoTurn), b);
    EXPECT_EQ(SingletonPools::Create(&bullet, {}, kNoTurn), a);
}

TEST_F(PoolsTest, PreloadedInstancesAreUsedBeforeNewOnesAreMade) {
    SceneObject& bullet = Template("Bullet", Pool::Projectiles);
    SingletonPools::Preload(&bullet, 3);
    ASSERT_EQ(Children("Projectiles"), 3u);
    // Preloading sends each new instance to sleep at once, so its probe has already heard one
    // OnDespawn before anyone uses it.
    EXPECT_EQ(Search::Find("Projectiles")->transform().GetChild(0).object().Get<PoolProbe>()->despawns, 1);
    for (int i = 0; i < 3; ++i) SingletonPools::Create(&bullet, {}, kNoTurn);
    EXPECT_EQ(Children("Projectiles"), 3u);
    // The three sleepers are all awake by now, so a fourth request has to make a new instance.
    SingletonPools::Create(&bullet, {}, kNoTurn);
    EXPECT_EQ(Children("Projectiles"), 4u);
}

TEST_F(PoolsTest, UnpooledTemplatesAreMadeAndDestroyedAsUsual) {
    SceneObject& plain = SceneObject::Create("Plain", app().world().templates());
    // Three ways of not being pooled: no CacheMe at all, a CacheMe set to Pool::None, and a
    // disabled CacheMe. The last still names a pool, which decides the parent but nothing more.
    SceneObject& none = Template("Unpooled", Pool::None);
    SceneObject& off = Template("Off", Pool::Decals, false);

    EXPECT_EQ(SingletonPools::Create(nullptr, {}, kNoTurn), nullptr);
    SceneObject* plainMade = SingletonPools::Create(&plain, {}, kNoTurn);
    SceneObject* noneMade = SingletonPools::Create(&none, {}, kNoTurn);
    SceneObject* offMade = SingletonPools::Create(&off, {}, kNoTurn);
    EXPECT_EQ(ParentName(*plainMade), "[GENERATED]");
    EXPECT_EQ(ParentName(*noneMade), "[GENERATED]");
    EXPECT_EQ(ParentName(*offMade), "Decals") << "made under its pool's holder, but not pooled";
    EXPECT_EQ(offMade->Get<PoolProbe>()->spawns, 0);

    // Refs tell whether the objects were really destroyed; a pooled one would have been kept
    // asleep and its Ref would stay true.
    const Ref<SceneObject> refs[] = {plainMade, noneMade, offMade};
    SingletonPools::Delete(*plainMade);
    SingletonPools::Delete(*noneMade);
    SingletonPools::Delete(*offMade);
    Step();
    for (const Ref<SceneObject>& ref : refs) EXPECT_FALSE(ref);

    // Preloading a template that is not pooled makes nothing. The holder is empty to begin with,
    // as the one instance under it went in the step above.
    SingletonPools::Preload(&off, 2);
    SingletonPools::Preload(&plain, 2);
    EXPECT_EQ(Children("Decals"), 0u);
}

TEST_F(PoolsTest, ASleepingInstanceDestroyedDirectlyIsReplacedByANewOne) {
    SceneObject& bullet = Template("Bullet", Pool::Projectiles);
    SceneObject* made = SingletonPools::Create(&bullet, {}, kNoTurn);
    SingletonPools::Delete(*made);
    Ref<SceneObject> gone = made;
    // Destroys the sleeper behind the pool's back. The pool must pass over the dead entry on the
    // next request instead of handing it out.
    SceneObject::Destroy(*made);
    Step();
    ASSERT_FALSE(gone);
    SceneObject* fresh = SingletonPools::Create(&bullet, {}, kNoTurn);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    // A count of 1 marks a new instance; a woken one would have reached 2.
    EXPECT_EQ(fresh->Get<PoolProbe>()->spawns, 1);
}

TEST_F(PoolsTest, AWatcherRefusesToPreloadAnObjectWithoutCacheMe) {
    SceneObject& bare = SceneObject::Create("Bare", app().world().templates());
    // Calls the watcher directly, so it is the watcher's own check that is tested and not one made
    // earlier by SingletonPools.
    pools->FindPool(Pool::Entities)->Preload(bare);
    Step();
    EXPECT_EQ(Children("Entities"), 0u);
}

TEST_F(PoolsTest, HoldersAreFoundAgainOnceTheyAreGone) {
    const Ref<Transform> first = &SingletonPools::GetPoolDefaultParent(Pool::Entities);
    // Destroying the root takes the holders and the watchers on them along. Asking for a parent
    // afterwards builds both the root and the holder anew.
    SceneObject::Destroy(*Search::Find("[GENERATED]"));
    Step();
    ASSERT_FALSE(first);
    Transform& second = SingletonPools::GetPoolDefaultParent(Pool::Entities);
    EXPECT_EQ(second.object().name(), "Entities");
    EXPECT_EQ(ParentName(second.object()), "[GENERATED]");
    EXPECT_EQ(SingletonPools::CreateNew("Loose").parentObject()->name(), "[GENERATED]");
}

TEST_F(PoolsTest, WithParentTransferSleepersMoveUnderTheirPoolsOwnObject) {
    // The setting comes before the second SingletonPools is added, because the watchers' place is
    // chosen when the pools are created. The fixture's own component was set up without it.
    SingletonPools::SetParentTransfer(true);
    SingletonPools& second = Make("MorePools").Add<SingletonPools>();
    PoolWatcher& watcher = *second.FindPool(Pool::Projectiles);
    EXPECT_EQ(watcher.object().name(), "Pool_Projectiles");
    EXPECT_EQ(ParentName(watcher.object()), "[GENERATED]");

    SceneObject& bullet = Template("Bullet", Pool::Projectiles);
    SceneObject* made = SingletonPools::Create(&bullet, {}, kNoTurn);
    EXPECT_EQ(ParentName(*made), "Projectiles");
    SingletonPools::Delete(*made);
    EXPECT_EQ(ParentName(*made), "Pool_Projectiles");
    // The return value can be ignored: the pool has a single sleeper, so the instance that moves
    // back under the holder must be the same one.
    SingletonPools::Create(&bullet, {}, kNoTurn);
    EXPECT_EQ(ParentName(*made), "Projectiles");
}

}  // namespace
}  // namespace tf
