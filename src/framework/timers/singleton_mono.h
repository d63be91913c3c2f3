#pragma once

#include "engine/core/object.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace tf {

/// Base of the scene services: the object of type T enabled last is published as `instance()`.
/// There is no search, no creation on demand and no removal of a second object; an instance that
/// has been destroyed reads as none. T is the derived class itself.
template <class T>
class SingletonMono : public Component {
public:
    /// The last enabled object of type T, or none when none was enabled in this run (or it is gone).
    static Ref<T> instance() { return *instance_; }

protected:
    /// Subclasses that override this call it first.
    void OnEnable() override { *instance_ = Ref<T>(static_cast<T*>(this)); }

private:
    static inline PerRun<Ref<T>> instance_;
};

}  // namespace tf
