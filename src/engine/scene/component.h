#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string_view>

namespace tf {

class SceneObject;
class Transform;
class World;
struct Collision;
class Collider;
struct Collision2D;
class Collider2D;
template <class T>
class Type;

/// Base of all behaviour: a component lives on one scene object and is called by the engine at
/// the steps of its life and of each frame. The hooks are only called on components of objects in
/// a scene; templates hold components that can be called but never wake.
class Component : public Object {
public:
    static constexpr bool kIsComponent = true;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy of a scene.
    bool isActiveAndEnabled() const;
    bool awake() const { return awake_; }

    template <class T>
    T* Get() const;
    template <class T>
    T* GetInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetInParent() const;

    /// Starts `routine` on this component: it runs at once up to its first pause and stops when the
    /// object is deactivated or destroyed (not when this component is only disabled).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Invokes a named action of this component's class, as content does.
    bool InvokeAction(std::string_view action);

    /// Its class and its object's name: "Door on Exit".
    std::string DebugName() const override;

protected:
    Component() = default;

    /// The object was created and is active for the first time (every component of the object exists).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Before the first frame in which the component is enabled.
    virtual void OnStart() {}
    virtual void OnFrame() { hookMissing_ |= kFrameHook; }
    /// Once per physics step, before the simulation.
    virtual void OnStep() { hookMissing_ |= kStepHook; }
    virtual void OnLateFrame() { hookMissing_ |= kLateHook; }
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

    /// The application went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class World;
    friend class PhysicsDispatch;
    friend class Application;
    friend class ContentAccess;

    static constexpr std::uint8_t kFrameHook = 1, kStepHook = 2, kLateHook = 4;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool enabledCalled_ = false;  // OnEnable ran more recently than OnDisable
    bool destroyQueued_ = false;
    std::uint8_t hookMissing_ = 0;
    std::uint8_t listed_ = 0;     // the per-frame lists that hold it, by hook bit
    std::uint64_t sequence_ = 0;  // creation order, to keep calls in a stable order
};

}  // namespace tf
