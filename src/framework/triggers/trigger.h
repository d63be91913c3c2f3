#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "framework/variables/generatable.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace tf {

class SceneObject;

/// An event asset: components subscribe callbacks to it, and raising it calls every callback whose
/// owner component is alive, enabled and active. It carries no arguments; the kinds with a payload
/// store it on the asset just before they raise, and callbacks read it from there.
class Trigger : public GeneratableAsset {
public:
    static void Describe(Type<Trigger>& type);

    /// A method bound to its object. Two are equal when they bind the same method of the same object.
    class RaiseFunction {
    public:
        RaiseFunction() = default;
        template <class T>
        requires std::is_base_of_v<Object, T> RaiseFunction(T& target, void (T::*method)())
            : target_(&target), binding_(std::make_shared<const Method<T>>(method)) {}

        /// Calls the method; false when its object is gone.
        bool Invoke() const;
        Object* target() const { return target_.get(); }
        bool operator==(const RaiseFunction& other) const;

    private:
        struct Binding {
            virtual ~Binding() = default;
            virtual void Call(Object& target) const = 0;
            virtual bool Same(const Binding& other) const = 0;
        };
        template <class T>
        struct Method final : Binding {
            explicit Method(void (T::*method)()) : method(method) {}
            void Call(Object& target) const override { (static_cast<T&>(target).*method)(); }
            bool Same(const Binding& other) const override {
                const auto* same = dynamic_cast<const Method*>(&other);
                return same && same->method == method;
            }
            void (T::*method)();
        };

        Ref<Object> target_;
        std::shared_ptr<const Binding> binding_;
    };

    struct Subscription {
        Ref<Component> owner;
        RaiseFunction callback;
    };

    /// Subscribes `callback` for `owner`. A callback already listed is moved to the end, so none
    /// is listed twice; one owner may list several callbacks.
    void AddCallback(Component& owner, RaiseFunction callback);
    /// Subscribes a method of the owner itself.
    template <class T>
    requires std::is_base_of_v<Component, T>
    void AddCallback(T& owner, void (T::*method)()) { AddCallback(owner, RaiseFunction(owner, method)); }
    void ClearAllCallbacks();

    /// In subscription order; owners that have been destroyed are dropped between raises.
    const std::vector<Subscription>& subscriptions() const { return subscriptions_; }

protected:
    /// Calls the subscribers in order, skipping those whose owner is disabled or inactive. A
    /// callback subscribed during the raise is called in the same raise. `owner` is not used here.
    virtual void _Raise(Component* owner);

private:
    void DropDestroyedOwners();

    std::vector<Subscription> subscriptions_;
    int raising_ = 0;
};

/// A trigger that records the component that raised it last.
class TriggerExtended : public Trigger {
public:
    static void Describe(Type<TriggerExtended>& type);

    Component* AuthorMono() const { return authorMono_.get(); }
    /// The object of `AuthorMono`, or none.
    SceneObject* AuthorGO() const;

    /// The game time of the last raise and the author's object name.
    virtual std::string StateToString() const;

protected:
    TriggerExtended() = default;
    void OnLoad() override;
    void _Raise(Component* mono) override;
    /// True for no component (or one that is gone); otherwise only while it is enabled and active.
    static bool CouldBeRaised(Component* mono);

private:
    Ref<Component> authorMono_;
};

/// The trigger that components raise, as its author.
class SimpleTrigger : public TriggerExtended {
public:
    static void Describe(Type<SimpleTrigger>& type);

    /// Raises unless `author` is a live component that is disabled or inactive.
    void Raise(Component* author);
    /// Content's call: raises with no author.
    void Raise() { Raise(nullptr); }
};

/// Raised on a contact, with the other object and a normal stored on the asset.
class CollisionTrigger : public SimpleTrigger {
public:
    static void Describe(Type<CollisionTrigger>& type);

    using SimpleTrigger::Raise;
    /// Stores the payload and raises, whatever the author's state.
    void Raise(Component* author, SceneObject* target, glm::vec3 normal);

    SceneObject* Target() const;
    glm::vec3 Normal() const { return normal_; }
    std::string StateToString() const override;

private:
    Ref<SceneObject> target_;
    glm::vec3 normal_{0};
};

/// Raised with a 2D position stored on the asset.
class Vector2Trigger : public SimpleTrigger {
public:
    static void Describe(Type<Vector2Trigger>& type);

    using SimpleTrigger::Raise;
    /// Stores the position and raises, whatever the author's state.
    void Raise(Component* author, glm::vec2 pos);

    glm::vec2 Position() const { return position_; }
    std::string StateToString() const override;

private:
    glm::vec2 position_{0};
};

}  // namespace tf
