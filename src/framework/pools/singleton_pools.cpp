/*
 * Decides where a new object comes from and where it lives. Create and Delete send objects with an
 * enabled CacheMe that names a pool to that kind's PoolWatcher, and otherwise instantiate or
 * destroy directly. OnEnable makes the watchers, and a kind without one gets nullptr from Create.
 * Holders are found by name or created under one root, and the static state beside the registry
 * keeps the transfer switch and the holder references.
 */
#include "framework/pools/singleton_pools.h"

#include "engine/core/per_run.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "framework/extensions/helper.h"
#include "framework/pools/cache_me.h"
#include "framework/pools/pool_watcher.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace tf {
namespace {

// None is left out because its instances are made and destroyed directly, without a watcher.
constexpr std::array kPoolsAtEnable = {Pool::Projectiles, Pool::Entities, Pool::Decals, Pool::Audio};

// holders is indexed by the enumeration's value, 0 to 4, so a new kind needs another slot here as
// well as a case in PathOf and KindName.
struct PoolStatics {
    bool parentTransfer = false;
    // The holders found before, by pool kind; re-resolved once their objects are gone.
    std::array<Ref<Transform>, 5> holders;
};

PerRun<PoolStatics> statics;

std::string_view PathOf(Pool pool) {
    switch (pool) {
        case Pool::None:
            return SingletonPools::defaultPath;
        case Pool::Projectiles:
            return SingletonPools::projectilesPath;
        case Pool::Entities:
            return SingletonPools::entitiesPath;
        case Pool::Decals:
            return SingletonPools::decalsPath;
        case Pool::Audio:
            return SingletonPools::soundsPath;
    }
    throw std::invalid_argument(fmt::format("no pool kind {}", static_cast<int>(pool)));
}

Scene& SceneForNewObjects() {
    Scene* scene = detail::ActiveScene();
    if (!scene) throw std::logic_error("there is no active scene to hold pooled objects");
    return *scene;
}

// An object that Search finds by that name is taken as it is; a new one goes into the active
// scene, which then has to exist.
SceneObject& FindOrCreate(std::string_view name) {
    if (SceneObject* found = Search::Find(name)) return *found;
    return SceneObject::Create(std::string(name), SceneForNewObjects());
}

// Names the Pool_ objects and need not match the holder paths: Audio gives Pool_Audio here but
// Sounds in PathOf.
std::string_view KindName(Pool pool) {
    switch (pool) {
        case Pool::None:
            return "None";
        case Pool::Entities:
            return "Entities";
        case Pool::Decals:
            return "Decals";
        case Pool::Projectiles:
            return "Projectiles";
        case Pool::Audio:
            return "Audio";
    }
    return "Unknown";
}

SceneObject& PlainInstance(SceneObject& prototype, glm::vec3 position, glm::quat rotation, Transform& parent) {
    return SceneObject::Instantiate(prototype, position, rotation, &parent);
}

}  // namespace

bool SingletonPools::parentTransfer() {
    return statics->parentTransfer;
}

// PoolWatcher reads the switch at each spawn and despawn, but AddPool reads it once, when it picks
// the watcher's object, so a later change affects how instances move and leaves existing watchers
// where they are.
void SingletonPools::SetParentTransfer(bool transfer) {
    statics->parentTransfer = transfer;
}

SceneObject* SingletonPools::Create(SceneObject* prototype, glm::vec3 position, glm::quat rotation) {
    return Create(prototype, nullptr, position, rotation);
}

SceneObject* SingletonPools::Create(SceneObject* prototype, SceneObject* owner, glm::vec3 position,
                                    glm::quat rotation) {
    if (!prototype) return nullptr;
    CacheMe* templateCache = prototype->Get<CacheMe>();
    if (!templateCache) return &PlainInstance(*prototype, position, rotation, GetPoolDefaultParent(Pool::None));

    SceneObject* result = nullptr;
    if (templateCache->pool == Pool::None)
        result = &PlainInstance(*prototype, position, rotation, GetPoolDefaultParent(Pool::None));
    PoolWatcher* watcher = templateCache->pool == Pool::None ? nullptr : instance()->FindPool(templateCache->pool);
    // A disabled CacheMe on the template skips the stack, but its instance still goes under the
    // parent that the pool uses for live ones.
    if (watcher) {
        if (templateCache->enabled())
            result = &watcher->Spawn(*prototype, position, rotation);
        else
            result = &PlainInstance(*prototype, position, rotation, watcher->GetParentForAlive());
    }
    if (!result) return nullptr;
    // Written on each creation, so a reused instance does not keep its former owner. Spawn has
    // already sent OnSpawn by now, so listeners there still saw the old value.
    if (CacheMe* cache = result->Get<CacheMe>()) {
        cache->owner = owner;
        cache->prototype = prototype;
    }
    return result;
}

void SingletonPools::Preload(SceneObject* prototype, int amount) {
    if (!prototype) return;
    CacheMe* cache = prototype->Get<CacheMe>();
    // The same test as in Create, so nothing is put to sleep that Create would not wake.
    if (!cache || cache->pool == Pool::None || !cache->enabled()) return;
    PoolWatcher* watcher = instance()->FindPool(cache->pool);
    if (!watcher) return;
    for (int i = 0; i < amount; ++i) watcher->Preload(*prototype);
}

void SingletonPools::Delete(SceneObject& object) {
    CacheMe* cache = object.Get<CacheMe>();
    // The instance's own CacheMe decides here, whereas Create asks the template's.
    if (!cache || cache->pool == Pool::None || !cache->enabled()) {
        SceneObject::Destroy(object);
        return;
    }
    if (PoolWatcher* watcher = instance()->FindPool(cache->pool)) watcher->Despawn(*cache, true);
}

SceneObject& SingletonPools::CreateNew(std::string name) {
    return SceneObject::Create(std::move(name), GetPoolDefaultParent(Pool::None));
}

Transform& SingletonPools::GetPoolDefaultParent(Pool pool) {
    const std::string_view path = PathOf(pool);  // also rejects values outside the enumeration
    Ref<Transform>& cached = statics->holders[static_cast<std::size_t>(pool)];
    if (Transform* holder = cached.get(); holder && holder->IsAlive() && holder->object().IsAlive()) return *holder;

    // The root comes first because the other kinds can fall back on it through a recursive call,
    // which ends here.
    if (pool == Pool::None) {
        Transform& root = FindOrCreate(defaultPath).transform();
        cached = &root;
        return root;
    }
    std::string rootPath;
    Transform* root = Helper::GetParent(path, rootPath);
    const bool rootWasMissing = !root;
    if (!root) root = &GetPoolDefaultParent(Pool::None);

    // [GENERATED]/Decals gives Decals; a path without a slash would stay whole, since npos + 1 is
    // 0.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    Transform& holder = FindOrCreate(name).transform();
    if (holder.parent() != root) holder.SetParent(root);
    if (rootWasMissing) cached = &holder;
    return holder;
}

PoolWatcher* SingletonPools::FindPool(Pool id) const {
    auto found = pools_.find(id);
    return found == pools_.end() ? nullptr : found->second.get();
}

void SingletonPools::AddPool(Pool id, bool reparent) {
    if (!reparent) return;
    Transform& root = GetPoolDefaultParent(Pool::None);
    // With transfer on, sleepers of Decals go under Pool_Decals and woken ones under the Decals
    // holder; with it off, the watcher sits on the holder itself.
    SceneObject& holder = parentTransfer() ? SceneObject::Create(fmt::format("Pool_{}", KindName(id)), root)
                                           : GetPoolDefaultParent(id).object();
    PoolWatcher& watcher = holder.Add<PoolWatcher>();
    watcher.pool = id;
    watcher.parentForDead = &holder.transform();
    pools_[id] = &watcher;
}

void SingletonPools::OnEnable() {
    SingletonMono::OnEnable();
    // Enabled again, the registry keeps the pools it made first.
    for (Pool kind : kPoolsAtEnable)
        if (!FindPool(kind)) AddPool(kind, true);
}

}  // namespace tf
