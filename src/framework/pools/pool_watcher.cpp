/*
 * Stores sleeping instances in one stack per template and wakes them again. Spawn pops an instance
 * or makes a new one, Despawn switches it off and pushes it back, and Preload makes one and sends
 * it straight through Despawn. The stacks are keyed by the instance's prototype, which therefore
 * has to be set before Despawn.
 */
#include "framework/pools/pool_watcher.h"

#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "framework/pools/cache_me.h"
#include "framework/pools/singleton_pools.h"

namespace tf {

std::uint64_t PoolWatcher::KeyOf(const SceneObject* prototype) {
    if (!prototype) return 0;
    // Slot 3 with generation 2 gives 3 * 2^32 + 2.
    return (static_cast<std::uint64_t>(prototype->slot()) << 32) | prototype->generation();
}

Transform& PoolWatcher::GetParentForAlive() {
    if (!defaultParentForAlive) defaultParentForAlive = &SingletonPools::GetPoolDefaultParent(pool);
    return *defaultParentForAlive;
}

SceneObject& PoolWatcher::Spawn(SceneObject& prototype, glm::vec3 position, glm::quat rotation) {
    CacheMe* woken = nullptr;
    if (auto stack = asleepCache_.find(KeyOf(&prototype)); stack != asleepCache_.end() && !stack->second.empty()) {
        CacheMe* popped = stack->second.back().get();
        stack->second.pop_back();
        // One entry is tried; if its object is gone, it is dropped and a new instance is made.
        if (popped && popped->IsAlive() && popped->object().IsAlive()) woken = popped;
    }
    CacheMe* cache = woken;
    if (woken) {
        SceneObject& object = woken->object();
        // Placed before it is activated, so nothing that runs on activation sees the old place.
        object.transform().SetPositionAndRotation(position, rotation);
        object.SetActive(true);
        if (SingletonPools::parentTransfer()) object.transform().SetParent(&GetParentForAlive());
    } else {
        SceneObject& made = SceneObject::Instantiate(prototype, position, rotation, &GetParentForAlive());
        cache = made.Get<CacheMe>();
        if (!cache) return made;
        cache->prototype = &prototype;
    }
    cache->OnSpawn();
    return cache->object();
}

void PoolWatcher::Preload(SceneObject& prototype) {
    SceneObject& made = SceneObject::Instantiate(prototype, parentForDead.get());
    CacheMe* cache = made.Get<CacheMe>();
    if (!cache) {
        SceneObject::Destroy(made);
        DLog::Error({DLog::Level::Normal, &prototype, ""}, "You preloading an object without CacheMe!");
        return;
    }
    cache->prototype = &prototype;
    // A preloaded instance therefore hears OnDespawn before its first OnSpawn.
    Despawn(*cache, true);
}

void PoolWatcher::Despawn(CacheMe& cacheComp, bool despawnCall) {
    // The listeners are told before the object is deactivated and moved.
    if (despawnCall) cacheComp.OnDespawn();
    SceneObject& object = cacheComp.object();
    object.SetActive(false);
    asleepCache_[KeyOf(cacheComp.prototype.get())].emplace_back(&cacheComp);
    if (SingletonPools::parentTransfer() && parentForDead) object.transform().SetParent(parentForDead.get());
}

void PoolWatcher::Despawn(SceneObject& object) {
    if (CacheMe* cache = object.Get<CacheMe>()) Despawn(*cache, true);
}

}  // namespace tf
