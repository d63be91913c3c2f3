/*
 * Passes a pooled object's spawn and despawn on to the listening components, which
 * SetAllReferences gathers beforehand, so a component added after that is not told.
 */
#include "framework/pools/cache_me.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "framework/extensions/helper.h"

namespace tf {
namespace {

constexpr std::string_view kPoolTag = "POOL (ZK)";

void Collect(const SceneObject& object, std::vector<Ref<Component>>& into) {
    for (const auto& component : object.components())
        if (dynamic_cast<IPoolable*>(component.get())) into.emplace_back(component.get());
}

}  // namespace

void CacheMe::Describe(Type<CacheMe>& type) {
    type.Field("pool", &CacheMe::pool);
}

// Appends to poolables without clearing it, so a second run would make the listeners hear events
// twice.
void CacheMe::SetAllReferences() {
    Collect(object(), poolables);
    Helper::RunActionToAllChildren(transform(), [this](Transform& child) { Collect(child.object(), poolables); });
}

void CacheMe::OnSpawn() {
    DLog::Log({DLog::Level::UltraVerbose, this, kPoolTag}, "Spawned {}", object().name());
    // poolables holds Component references, so the interface is recovered by a cast, and a null
    // pointer is passed over.
    for (const Ref<Component>& poolable : poolables)
        if (auto* target = dynamic_cast<IPoolable*>(poolable.get())) target->OnSpawn();
}

void CacheMe::OnDespawn() {
    DLog::Log({DLog::Level::UltraVerbose, this, kPoolTag}, "Despawned {}", object().name());
    for (const Ref<Component>& poolable : poolables)
        if (auto* target = dynamic_cast<IPoolable*>(poolable.get())) target->OnDespawn();
}

}  // namespace tf
