#pragma once

#include "engine/scene/component.h"
#include "framework/pools/pool.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tf {

class CacheMe;
class SceneObject;
class Transform;

/// One pool kind's store of sleeping instances, per template, on the kind's holder object.
/// The instance put to sleep last is woken first.
class PoolWatcher : public Component {
public:
    /// A sleeping instance woken at this place, or a new one; either way it hears `OnSpawn`.
    SceneObject& Spawn(SceneObject& prototype, glm::vec3 position, glm::quat rotation);
    /// Makes one sleeping instance.
    void Preload(SceneObject& prototype);
    /// Puts an instance to sleep; `despawnCall` lets it hear `OnDespawn` first.
    void Despawn(CacheMe& cacheComp, bool despawnCall);
    void Despawn(SceneObject& object);
    /// Where new instances go.
    Transform& GetParentForAlive();

    Pool pool = Pool::None;
    Ref<Transform> defaultParentForAlive;
    Ref<Transform> parentForDead;  // this watcher's own object

private:
    // By the template's slot and generation, so a template that is gone is never confused with
    // a new object in its place.
    static std::uint64_t KeyOf(const SceneObject* prototype);

    std::unordered_map<std::uint64_t, std::vector<Ref<CacheMe>>> asleepCache_;
};

}  // namespace tf
