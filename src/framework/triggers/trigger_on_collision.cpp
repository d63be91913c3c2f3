/*
 * Turns physics contacts and overlaps, in 2D and 3D, into raises of the enter, stay and exit
 * triggers. Each engine callback picks its trigger and works out a vector, then `Handle` filters
 * the other object through `Passes` and raises with that object and vector as payload. The
 * vector's meaning depends on the route: an impulse for 3D collisions, a scaled contact normal for
 * 2D ones, an offset between positions for overlaps.
 */
#include "framework/triggers/trigger_on_collision.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_2d.h"
#include "engine/scene/scene_object.h"
#include "framework/dlog.h"
#include "framework/triggers/trigger.h"

namespace tf {
namespace {

constexpr std::string_view kTag = "COLLISION (ZK)";

}  // namespace

void TriggerOnCollision::Describe(Type<TriggerOnCollision>& type) {
    type.Field("collisionLayer", &TriggerOnCollision::collisionLayer);
    type.Field("lookForName", &TriggerOnCollision::lookForName);
    type.Field("lookForComponent", &TriggerOnCollision::lookForComponent);
    type.Field("onEnter", &TriggerOnCollision::onEnter);
    type.Field("onExit", &TriggerOnCollision::onExit);
    type.Field("onStay", &TriggerOnCollision::onStay);
}

void TriggerOnCollision::OnStart() {
    // A 2D collider takes precedence when the object has both kinds. The type is worked out once,
    // so a later change of the collider's trigger flag is not reflected in it.
    if (const auto* flat = object().Get<Collider2D>())
        physicsType = flat->isTrigger() ? PhysicsType::Trigger2D : PhysicsType::Collision2D;
    else if (const auto* solid = object().Get<Collider>())
        physicsType = solid->isTrigger() ? PhysicsType::Trigger3D : PhysicsType::Collision3D;
    else {
        DLog::Error({DLog::Level::Normal, this, kTag}, "No colliders in {}!", object().name());
        physicsType = PhysicsType::None;
    }
}

bool TriggerOnCollision::Passes(const SceneObject& other) const {
    const DLog::Options verbose{DLog::Level::UltraVerbose, this, kTag};
    const std::string& own = object().name();
    // Bit n of the mask admits layer n. With a mask of 10 (binary 1010), layer 3 gives 10 >> 3 = 1
    // and passes, while layer 2 gives 10 >> 2 = 2, whose lowest bit is 0, and is turned away.
    if (((static_cast<unsigned>(collisionLayer.value) >> other.layer()) & 1u) == 0) {
        DLog::Log(verbose, "{} collided with {}, but it has a wrong layer", own, other.name());
        return false;
    }
    // An empty name filter accepts every name; otherwise the match must be exact, including case.
    if (!lookForName.empty() && other.name() != lookForName) {
        DLog::Log(verbose, "{} collided with {}, but it has a wrong name", own, other.name());
        return false;
    }
    // Looks for a component by its type name on the other object; an empty filter skips the test.
    if (!lookForComponent.empty() && !other.GetByTypeName(lookForComponent)) {
        DLog::Log(verbose, "{} collided with {}, but it has a wrong tags", own, other.name());
        return false;
    }
    DLog::Log(verbose, "{} collided with {}!", own, other.name());
    return true;
}

void TriggerOnCollision::Handle(const Ref<CollisionTrigger>& trigger, SceneObject& other, glm::vec3 normal) {
    if (!Passes(other)) return;
    // This overload does not check the author's state, so the raise goes ahead even if this
    // component is disabled. An unassigned trigger is skipped, though the filters have already run
    // and logged.
    if (CollisionTrigger* target = trigger.get()) target->Raise(this, &other, normal);
}

void TriggerOnCollision::HandleOverlap(const Ref<CollisionTrigger>& trigger, SceneObject& other) {
    // Overlaps bring no contact data, so the offset from this object to the other stands in for
    // the normal. It is not normalised: from (1, 0, 0) to (3, 0, 0) it is (2, 0, 0).
    Handle(trigger, other, other.transform().position() - transform().position());
}

void TriggerOnCollision::Handle2D(const Ref<CollisionTrigger>& trigger, const Collision2D& collision) {
    glm::vec3 normal(0);
    // Without contact points the vector stays zero and the trigger is still raised. Otherwise only
    // the first contact counts: normal (0, 1) with impulse 2.5 gives (0, 2.5, 0).
    if (collision.contactCount() > 0) {
        const ContactPoint2D& first = collision.GetContact(0);
        normal = glm::vec3(first.normal * first.normalImpulse, 0);
    }
    Handle(trigger, collision.gameObject(), normal);
}

void TriggerOnCollision::OnCollisionEnter(const Collision& collision) {
    // Passes the collision's impulse unchanged, so its length carries the strength of the hit and
    // callbacks needing a direction must normalise it and allow for zero.
    Handle(onEnter, collision.gameObject(), collision.impulse);
}
void TriggerOnCollision::OnCollisionStay(const Collision& collision) {
    Handle(onStay, collision.gameObject(), collision.impulse);
}
void TriggerOnCollision::OnCollisionExit(const Collision& collision) {
    Handle(onExit, collision.gameObject(), collision.impulse);
}
void TriggerOnCollision::OnCollisionEnter2D(const Collision2D& collision) {
    Handle2D(onEnter, collision);
}
void TriggerOnCollision::OnCollisionStay2D(const Collision2D& collision) {
    Handle2D(onStay, collision);
}
void TriggerOnCollision::OnCollisionExit2D(const Collision2D& collision) {
    Handle2D(onExit, collision);
}
void TriggerOnCollision::OnTriggerEnter(Collider& other) {
    HandleOverlap(onEnter, other.object());
}
void TriggerOnCollision::OnTriggerStay(Collider& other) {
    HandleOverlap(onStay, other.object());
}
void TriggerOnCollision::OnTriggerExit(Collider& other) {
    HandleOverlap(onExit, other.object());
}
// 2D overlaps share the 3D route; the offset comes from the full 3D positions, so it can have a z
// part, unlike the vector from `Handle2D`.
void TriggerOnCollision::OnTriggerEnter2D(Collider2D& other) {
    HandleOverlap(onEnter, other.object());
}
void TriggerOnCollision::OnTriggerStay2D(Collider2D& other) {
    HandleOverlap(onStay, other.object());
}
void TriggerOnCollision::OnTriggerExit2D(Collider2D& other) {
    HandleOverlap(onExit, other.object());
}

}  // namespace tf
