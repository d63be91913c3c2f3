#pragma once

#include "engine/scene/component.h"
#include "framework/pools/pool.h"

#include <vector>

namespace tf {

template <class T>
class Type;

/// Components of pooled objects that want to hear when their object is taken from its pool and
/// put back. List `Component` first among the bases of such a component.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnDespawn() = 0;
};

/// Marks a template as pooled by the kind of pool it names, and carries on each of its instances
/// the template it came from, the owner it was made for and its IPoolable components. A disabled
/// CacheMe on a template keeps it out of the pools.
class CacheMe : public Component {
public:
    static void Describe(Type<CacheMe>& type);

    /// Gathers the IPoolable components of this object and then of every descendant, depth first.
    void SetAllReferences();
    void OnSpawn();
    void OnDespawn();

    Pool pool = Pool::None;
    Ref<SceneObject> prototype;  // the template this instance was made from
    Ref<SceneObject> owner;
    std::vector<Ref<Component>> poolables;

protected:
    void OnCreate() override { SetAllReferences(); }
};

}  // namespace tf
