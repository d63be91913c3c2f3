#pragma once

#include "framework/pools/pool.h"
#include "framework/timers/singleton_mono.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>
#include <string_view>

namespace tf {

class PoolWatcher;
class SceneObject;
class Transform;

/// The scene's pool registry: reuses instances of templates that carry an enabled `CacheMe`
/// naming a pool kind instead of destroying and making them again, and keeps everything it
/// makes under holder objects.
class SingletonPools : public SingletonMono<SingletonPools> {
public:
    static constexpr std::string_view defaultPath = "[GENERATED]";
    static constexpr std::string_view projectilesPath = "[GENERATED]/Projectiles";
    static constexpr std::string_view entitiesPath = "[GENERATED]/Entities";
    static constexpr std::string_view decalsPath = "[GENERATED]/Decals";
    static constexpr std::string_view soundsPath = "[GENERATED]/Sounds";

    /// When true, each pool sits on its own "Pool_<kind>" object, sleeping instances move under
    /// it and woken ones back under the pool's holder; when false (the default), instances stay
    /// where they were made.
    static bool parentTransfer();
    static void SetParentTransfer(bool transfer);

    /// An instance of `prototype` at this place: woken from its pool, or new; nullptr when there
    /// is no prototype or its pool kind has no pool here.
    static SceneObject* Create(SceneObject* prototype, glm::vec3 position, glm::quat rotation);
    static SceneObject* Create(SceneObject* prototype, SceneObject* owner, glm::vec3 position, glm::quat rotation);
    /// Puts `amount` sleeping instances into the prototype's pool, when it has one.
    static void Preload(SceneObject* prototype, int amount);
    /// Puts a pooled instance back to sleep; anything else is destroyed.
    static void Delete(SceneObject& object);
    /// A new empty object under the root holder.
    static SceneObject& CreateNew(std::string name);
    /// The holder of a pool kind, found by name or made.
    static Transform& GetPoolDefaultParent(Pool pool);

    /// Makes the pool of one kind; nothing when `reparent` is false.
    void AddPool(Pool id, bool reparent);
    PoolWatcher* FindPool(Pool id) const;

protected:
    void OnEnable() override;

private:
    std::map<Pool, Ref<PoolWatcher>> pools_;
};

}  // namespace tf
