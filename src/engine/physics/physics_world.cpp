/*
 * Keeps a Bullet world in step with the scene, for either 3D or flat components. Enabled
 * components get records; a shape either owns a Bullet object or is a child in the compound of the
 * nearest body above it. `Step` copies moved transforms in, simulates, writes dynamic bodies back
 * and gathers touching pairs, which `DeliverContacts` compares with the previous ones to call
 * enter, stay and exit hooks. Queries use Bullet's tree to find candidates and then test geometry
 * computed from the transforms. Ids that only grow give pairs and results a stable order.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_math.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tf::detail {
namespace {

// The user index says what the user pointer of a Bullet object is: a `ShapeRecord` for 1, a
// `BodyRecord` for 2. Every cast of that pointer depends on the two being set together.
constexpr int kShapeObject = 1;
constexpr int kBodyObject = 2;
constexpr float kTouching = 0.01f;  // contact points further apart than this are not reported
constexpr float kFarRay = 1e5f;     // an endless ray stops here
constexpr float kFlatDepth = 0.5f;  // half the depth of the prisms that stand for flat shapes
constexpr float kDefaultMargin = 0.04f;
// Up to 16 objects may be added before the tree is rebuilt; the 17th makes the next sync or query
// do it.
constexpr int kRebuildTreeAfter = 16;

PhysicsService* current = nullptr;

btVector3 Bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 Glm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Bullet's constructor takes w last and glm's takes it first, so the two conversions list the
// parts in different orders.
btQuaternion Bt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat Glm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}

// The angle about z in radians, read from where the x axis ends up. A quarter turn sends (1, 0, 0)
// to (0, 1, 0), and atan2(1, 0) is about 1.571.
float FlatAngle(glm::quat rotation) {
    const glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// Bullet scales velocity by (1 - d)^dt, so d = 1 - e^-k makes it decay as e^(-k dt) whatever the
// step length. A drag of 1 gives about 0.632, and a negative drag counts as 0.
float Damping(float perSecond) {
    return std::clamp(1.0f - std::exp(-std::max(perSecond, 0.0f)), 0.0f, 1.0f);
}

/// Routes Bullet's pair filter to the world, which knows layers, triggers and ignored pairs.
class Filter : public btOverlapFilterCallback {
public:
    explicit Filter(const PhysicsWorld& world) : world_(world) {}
    // Bullet asks when it is about to add a pair, and then keeps the pair while the boxes overlap.
    // A change of layer or ignored pairs therefore takes effect only once the object is put in
    // again.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return world_.ShouldCollide(static_cast<const btCollisionObject*>(a->m_clientObject),
                                    static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const PhysicsWorld& world_;
};

// Has to be called from inside a catch block, since it reports the exception in flight.
void ReportHookFault(Component& component, const char* hook) {
    faults::ReportCurrentException(fmt::format("{}.{} on {}", component.TypeName(), hook, component.object().name()));
}

}  // namespace

// Carries one ray through Bullet's tree. Each object whose box the ray meets goes to `RayAgainst`,
// which appends to `all` or, when that is null, keeps the nearest hit in `best`.
struct RayQuery : btBroadphaseRayCallback {
    PhysicsWorld* world = nullptr;
    glm::vec3 origin{0}, direction{0};
    float maxDistance = 0;
    int mask = 0;
    bool triggers = true;
    std::vector<QueryHit>* all = nullptr;
    QueryHit best;
    bool found = false;

    bool process(const btBroadphaseProxy* proxy) override {
        world->RayAgainst(static_cast<const btCollisionObject*>(proxy->m_clientObject), *this);
        return true;
    }
};

// The counterpart for spheres: the tree offers objects whose boxes overlap the sphere's box, and
// `OverlapAgainst` makes the exact test.
struct SphereQuery : btBroadphaseAabbCallback {
    PhysicsWorld* world = nullptr;
    glm::vec3 center{0};
    float radius = 0;
    int mask = 0;
    bool triggers = true;
    std::vector<ShapeRecord*>* found = nullptr;

    bool process(const btBroadphaseProxy* proxy) override {
        world->OverlapAgainst(static_cast<const btCollisionObject*>(proxy->m_clientObject), *this);
        return true;
    }
};

// Base behaviour of the components, which forwards to their world.

void ColliderBase::OnEnable() {
    if (PhysicsWorld* world = WorldFor(is2D())) world->AddShape(*this);
}
void ColliderBase::OnDisable() {
    if (PhysicsWorld* world = WorldFor(is2D())) world->RemoveShape(*this);
}
void ColliderBase::OnDestroy() {
    // Ignored pairs end with the collider's life, not when it is disabled, so they hold again once
    // it is re-enabled.
    if (PhysicsWorld* world = WorldFor(is2D())) world->Forget(*this);
}
void ColliderBase::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // Without a record the flag is all there is to change; `AddShape` reads it when the collider
    // is enabled.
    if (record_)
        if (PhysicsWorld* world = WorldFor(is2D())) {
            // A shape changes its kind of membership: take it out and put it back.
            world->RemoveShape(*this);
            // The collider returns with a new id, so a contact it was in is reported as ended and,
            // if it still touches, as begun again.
            world->AddShape(*this);
        }
}
void ColliderBase::ShapeChanged() {
    if (record_)
        if (PhysicsWorld* world = WorldFor(is2D())) world->ShapeChanged(*this);
}
void BodyBase::OnEnable() {
    if (PhysicsWorld* world = WorldFor(is2D())) world->AddBody(*this);
}
void BodyBase::OnDisable() {
    if (PhysicsWorld* world = WorldFor(is2D())) world->RemoveBody(*this);
}
void BodyBase::SettingsChanged() {
    // A body without a record needs no notice, as `AddBody` reads all the fields anyway.
    if (record_)
        if (PhysicsWorld* world = WorldFor(is2D())) world->BodyChanged(*this);
}

// The world.

PhysicsWorld::PhysicsWorld(bool twoD) : twoD_(twoD), gravity_(0, -9.81f, 0) {
    // Each part receives raw pointers to the earlier ones, so they are made in this order and must
    // outlive `world_`.
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(Bt(gravity_));
    // Installed while the world is still empty, so that no pair is ever formed without being
    // filtered.
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// Constraints leave before the bodies they refer to, and everything leaves Bullet while its parts
// still exist. The owners' record pointers are cleared last, because a component that outlives the
// world would otherwise point to freed memory.
PhysicsWorld::~PhysicsWorld() {
    for (auto& joint : joints_)
        if (joint->constraint) world_->removeConstraint(joint->constraint.get());
    for (auto& body : bodies_)
        if (body->inWorld) world_->removeRigidBody(body->body.get());
    for (auto& shape : shapes_)
        if (shape->object && shape->inWorld) world_->removeCollisionObject(shape->object.get());
    for (auto& shape : shapes_)
        if (shape->owner) shape->owner->record_ = nullptr;
    for (auto& body : bodies_)
        if (body->owner) body->owner->record_ = nullptr;
    for (auto& joint : joints_)
        if (joint->owner) joint->owner->record_ = nullptr;
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    gravity_ = twoD_ ? glm::vec3(gravity.x, gravity.y, 0) : gravity;
    world_->setGravity(Bt(gravity_));
    // Bodies are exempt from the world's gravity and carry their own, which `RebuildBody`
    // computes, so a new value has to be pushed into each.
    for (auto& body : bodies_)
        if (body->owner) RebuildBody(*body);
}

// An object's position and rotation without its scale, which Bullet shapes carry in their sizes
// instead. The flat world drops z and any tilt out of the plane.
btTransform PhysicsWorld::ObjectFrame(const Transform& transform) const {
    const glm::vec3 position = transform.position();
    if (twoD_) {
        btTransform frame;
        frame.setOrigin({position.x, position.y, 0});
        frame.setRotation(btQuaternion(btVector3(0, 0, 1), FlatAngle(transform.rotation())));
        return frame;
    }
    return btTransform(Bt(transform.rotation()), Bt(position));
}

btTransform PhysicsWorld::ShapePose(const ShapeRecord& shape) const {
    btTransform pose = ObjectFrame(*shape.transform);
    // The centre goes through the whole transform because the frame from `ObjectFrame` holds no
    // scale.
    glm::vec3 center = shape.transform->TransformPoint(shape.owner->Desc().center);
    if (twoD_) center.z = 0;
    pose.setOrigin(Bt(center));
    return pose;
}

// The scene places a body by its object's origin and Bullet by its centre of mass. The shift by
// `com` leads from one to the other, and `WriteBack` undoes it with `-com`.
btTransform PhysicsWorld::BodyFrame(const BodyRecord& body) const {
    return ObjectFrame(*body.transform) * btTransform(btQuaternion::getIdentity(), Bt(body.com));
}

// Climbs from the collider's own object, so a body beside it wins over one on a parent. Bodies of
// the other dimension, or without a record because they are disabled, are passed over.
BodyBase* PhysicsWorld::NearestBody(const ColliderBase& collider) const {
    for (const SceneObject* at = &collider.object(); at; at = at->parentObject())
        for (const auto& component : at->components())
            if (auto* body = dynamic_cast<BodyBase*>(component.get());
                body && body->is2D() == twoD_ && body->record_ && body->record_->owner)
                return body;
    return nullptr;
}

void PhysicsWorld::BuildShape(ShapeRecord& shape, glm::vec3 scale) {
    const ShapeDesc desc = shape.owner->Desc();
    // The matrix holds scale alone, because only sizes are wanted here; place and rotation come
    // from `ShapePose`.
    const WorldShape live = MakeWorldShape(desc, glm::mat4(glm::vec4(scale.x, 0, 0, 0), glm::vec4(0, scale.y, 0, 0),
                                                           glm::vec4(0, 0, scale.z, 0), glm::vec4(0, 0, 0, 1)));
    std::unique_ptr<btCollisionShape> built;
    switch (desc.kind) {
        case ShapeKind::Box:
        case ShapeKind::Box2D: {
            const glm::vec3 half =
                desc.kind == ShapeKind::Box ? live.half : glm::vec3(live.half.x, live.half.y, kFlatDepth);
            auto box = std::make_unique<btBoxShape>(Bt(half));
            // Bullet takes the margin out of the half extents, so it has to stay well below the
            // thinnest one. A half extent of 0.05 gets 0.0125, while one of 0.5 keeps the default
            // 0.04.
            box->setMargin(std::min(kDefaultMargin, 0.25f * std::min({half.x, half.y, half.z})));
            // The volume serves as the weight in the body's centre of mass. For a flat box the
            // factor 0.5 turns it into the area: half sizes 1 and 2 give 8 * 1 * 2 * 0.5 = 8, that
            // is 2 by 4.
            shape.volume = 8 * half.x * half.y * (desc.kind == ShapeKind::Box ? half.z : 0.5f);
            built = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            built = std::make_unique<btSphereShape>(live.radius);
            shape.volume = 4.19f * live.radius * live.radius * live.radius;
            break;
        case ShapeKind::Circle:
            built = std::make_unique<btCylinderShapeZ>(btVector3(live.radius, live.radius, kFlatDepth));
            // An area, like that of the flat box, so that mixed flat children are weighed on one
            // scale.
            shape.volume = 3.14159f * live.radius * live.radius;
            break;
        case ShapeKind::Capsule: {
            // Bullet's capsule height runs between the centres of the round ends and leaves the
            // ends out, which is the length of this segment.
            const float line = glm::length(live.b - live.a);
            const int axis = std::clamp(desc.axis, 0, 2);
            if (axis == 0)
                built = std::make_unique<btCapsuleShapeX>(live.radius, line);
            else if (axis == 1)
                built = std::make_unique<btCapsuleShape>(live.radius, line);
            else
                built = std::make_unique<btCapsuleShapeZ>(live.radius, line);
            // A cylinder plus one whole sphere for the two ends, with the cross section factored
            // out.
            shape.volume = 3.14159f * live.radius * live.radius * (line + 1.333f * live.radius);
            break;
        }
    }
    // A compound may still point to the old shape until its body is rebuilt, so the shape is kept
    // until the next `Step` instead of being freed here.
    if (shape.shape) retired_.push_back(std::move(shape.shape));
    shape.shape = std::move(built);
    shape.builtScale = scale;
    shape.dirty = false;
    if (shape.object) shape.object->setCollisionShape(shape.shape.get());
}

// Bullet would otherwise refresh the box only during a step, and a query before then would search
// in the old place.
void PhysicsWorld::PlaceOwnObject(ShapeRecord& shape) {
    shape.object->setWorldTransform(ShapePose(shape));
    if (shape.inWorld) world_->updateSingleAabb(shape.object.get());
}

// Makes the Bullet side agree with `inCompound()`. A child gives up its own object and joins the
// body's list; any other shape gets a static object, with contact response off for a trigger. It
// can be called repeatedly without adding anything twice.
void PhysicsWorld::EnsureMembership(ShapeRecord& shape) {
    if (shape.inCompound()) {
        if (shape.object) {
            if (shape.inWorld) world_->removeCollisionObject(shape.object.get());
            shape.inWorld = false;
            shape.object.reset();
            std::erase(mobile_, &shape);
        }
        auto& children = shape.body->children;
        if (std::find(children.begin(), children.end(), &shape) == children.end()) children.push_back(&shape);
        return;
    }
    if (!shape.object) {
        shape.object = std::make_unique<btCollisionObject>();
        shape.object->setCollisionShape(shape.shape.get());
        shape.object->setUserPointer(&shape);
        shape.object->setUserIndex(kShapeObject);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (shape.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        shape.object->setCollisionFlags(flags);
        shape.object->setWorldTransform(ShapePose(shape));
        // Starting from the present pose keeps the first trigger check from sweeping in from the
        // world's origin.
        shape.previousPose = shape.object->getWorldTransform();
    }
    if (!shape.inWorld) {
        // Group and mask let everything through, because `ShouldCollide` makes the decision.
        world_->addCollisionObject(shape.object.get(), 1, -1);
        shape.inWorld = true;
        ++unsortedObjects_;
    }
}

// Moves the shape to the nearest body, or to none. `SyncShape` calls it for every moved shape, so
// it returns early when the body is unchanged and the shape already has a place in Bullet.
void PhysicsWorld::Attach(ShapeRecord& shape) {
    BodyBase* nearest = NearestBody(*shape.owner);
    BodyRecord* body = nearest ? nearest->record_ : nullptr;
    if (body == shape.body && (shape.object || shape.inCompound())) return;
    // The old body has to lose the child before the shape joins another compound.
    Detach(shape);
    shape.body = body;
    EnsureMembership(shape);
    if (shape.inCompound()) RebuildBody(*body);
}

void PhysicsWorld::Detach(ShapeRecord& shape) {
    if (!shape.body) return;
    BodyRecord* body = shape.body;
    // Asked before `body` is cleared, because a shape without a body is in no compound.
    const bool wasChild = shape.inCompound();
    shape.body = nullptr;
    if (wasChild) {
        std::erase(body->children, &shape);
        // Mass centre, inertia and compound were computed with this child and have to be made
        // again without it.
        if (body->owner) RebuildBody(*body);
    }
}

void PhysicsWorld::AddShape(ColliderBase& collider) {
    // A record already present means the shape is in the world, so a second call changes nothing.
    if (collider.record_) return;
    auto record = std::make_unique<ShapeRecord>();
    ShapeRecord& shape = *record;
    shape.owner = &collider;
    // `owner` is a plain pointer that `RemoveShape` clears; `ref` can still be asked later whether
    // the collider exists, which exit reports need.
    shape.ref = Ref<ColliderBase>(collider);
    shape.transform = &collider.transform();
    // Ids only grow, so sorting by them follows the order of adding and not memory addresses.
    shape.id = ++nextId_;
    shape.trigger = collider.isTrigger();
    shape.layer = collider.object().layer();
    collider.record_ = &shape;
    shapes_.push_back(std::move(record));
    // The Bullet shape has to exist before `Attach`, which puts it into an object or a compound.
    BuildShape(shape, glm::abs(shape.transform->lossyScale()));
    shape.syncedVersion = shape.transform->version();
    Attach(shape);
    if (!shape.inCompound() && !shape.object) EnsureMembership(shape);
}

void PhysicsWorld::RemoveShape(ColliderBase& collider) {
    ShapeRecord* shape = collider.record_;
    if (!shape) return;
    collider.record_ = nullptr;
    if (shape->object && shape->inWorld) world_->removeCollisionObject(shape->object.get());
    shape->inWorld = false;
    Detach(*shape);
    std::erase(mobile_, shape);
    shape->owner = nullptr;
    auto found = std::find_if(shapes_.begin(), shapes_.end(), [&](const auto& s) { return s.get() == shape; });
    if (found != shapes_.end()) {
        // While contacts are delivered, `pairs_` and local pointers may still name this record. It
        // is kept here until `DeliverContacts` ends, and freed at once when none is running.
        deadShapes_.push_back(std::move(*found));
        shapes_.erase(found);
    }
    if (!delivering_) deadShapes_.clear();
}

void PhysicsWorld::ShapeChanged(ColliderBase& collider) {
    ShapeRecord* shape = collider.record_;
    if (!shape) return;
    // The transform's version has not changed, so without this flag `Live` would go on answering
    // queries with the old size.
    shape->liveDirty = true;
    BuildShape(*shape, glm::abs(shape->transform->lossyScale()));
    if (shape->inCompound()) {
        // A child's size affects the body's mass centre, inertia and compound, so the whole body
        // is rebuilt.
        RebuildBody(*shape->body);
    } else if (shape->object) {
        PlaceOwnObject(*shape);
        Reinsert(*shape);
    }
}

// Taking the object out makes Bullet drop its pairs and cached contacts; putting it back has the
// filter asked afresh.
void PhysicsWorld::Reinsert(ShapeRecord& shape) {
    if (!shape.object || !shape.inWorld) return;
    world_->removeCollisionObject(shape.object.get());
    world_->addCollisionObject(shape.object.get(), 1, -1);
}

void PhysicsWorld::AddBody(BodyBase& owner) {
    if (owner.record_) return;
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& body = *record;
    body.owner = &owner;
    body.transform = &owner.transform();
    body.id = ++nextId_;
    body.motion = std::make_unique<btDefaultMotionState>(ObjectFrame(*body.transform));
    // Mass 1 and the empty shape are just enough to construct the body; `RebuildBody` sets the
    // real values below.
    btRigidBody::btRigidBodyConstructionInfo info(1, body.motion.get(), &body.empty);
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(&body);
    body.body->setUserIndex(kBodyObject);
    // Set before the shapes are attached, because `NearestBody` recognises a body by its record.
    owner.record_ = &body;
    bodies_.push_back(std::move(record));
    if (auto* rigidbody = dynamic_cast<Rigidbody*>(&owner)) {
        // `RemoveBody` stored these, so a dynamic body that is disabled and enabled again moves
        // on. They go in before `RebuildBody`, which then cancels the frozen axes.
        body.body->setLinearVelocity(Bt(rigidbody->pendingVelocity_));
        body.body->setAngularVelocity(Bt(rigidbody->pendingAngularVelocity_));
    }
    RebuildBody(body);
    // Shapes below that rode another body, or none, now ride this one.
    for (auto& shape : shapes_)
        if (shape->owner && shape->owner->object().transform().IsChildOf(owner.transform())) Attach(*shape);
    body.current = body.previous = Pose{body.transform->position(), body.transform->rotation()};
}

// Undoes `AddBody` in an order that matters: save the velocities, drop the joints, leave Bullet,
// clear the links, and only then let the shapes look for another body.
void PhysicsWorld::RemoveBody(BodyBase& owner) {
    BodyRecord* body = owner.record_;
    if (!body) return;
    if (auto* rigidbody = dynamic_cast<Rigidbody*>(&owner)) {
        rigidbody->pendingVelocity_ = Glm(body->body->getLinearVelocity());
        rigidbody->pendingAngularVelocity_ = Glm(body->body->getAngularVelocity());
    }
    RemoveJointsOf(*body);
    if (body->inWorld) world_->removeRigidBody(body->body.get());
    body->inWorld = false;
    // With the record gone `NearestBody` passes over this body, so the riders below find one
    // further up or none.
    owner.record_ = nullptr;
    body->owner = nullptr;
    std::vector<ShapeRecord*> riders;
    for (auto& shape : shapes_)
        if (shape->body == body) riders.push_back(shape.get());
    for (ShapeRecord* shape : riders) {
        // Cleared directly and not through `Detach`, which has nothing to tidy up on a body that
        // is going away.
        shape->body = nullptr;
        Attach(*shape);
        if (!shape->inCompound()) {
            // A rider that finds no other body becomes a static object of its own and is placed
            // where its transform is now.
            EnsureMembership(*shape);
            PlaceOwnObject(*shape);
        }
    }
    auto found = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& b) { return b.get() == body; });
    if (found != bodies_.end()) {
        // Held back during delivery for the same reason as the shapes: the records of the current
        // pairs may point to it.
        deadBodies_.push_back(std::move(*found));
        bodies_.erase(found);
    }
    if (!delivering_) deadBodies_.clear();
}

void PhysicsWorld::BodyChanged(BodyBase& owner) {
    if (owner.record_) RebuildBody(*owner.record_);
}

// Remakes a body's whole Bullet state from its component, children and transform. The body leaves
// the world meanwhile, since Bullet sorts bodies by static or moving and forms pairs when they are
// added. A dynamic body keeps its velocity; joints are dropped here and made again by
// `BuildPendingJoints`.
void PhysicsWorld::RebuildBody(BodyRecord& body) {
    if (!body.owner) return;
    RemoveJointsOf(body);
    if (body.inWorld) world_->removeRigidBody(body.body.get());
    body.inWorld = false;
    body.rebuild = false;
    body.layer = body.owner->object().layer();

    // Place each child in the body object's frame, then centre the compound on the mass.
    const btTransform objectFrame = ObjectFrame(*body.transform);
    const btTransform toObject = objectFrame.inverse();
    glm::vec3 weighted(0);
    float volume = 0;
    for (ShapeRecord* child : body.children) {
        const glm::vec3 scale = glm::abs(child->transform->lossyScale());
        // New sizes come first, because the volumes summed below depend on them.
        if (child->dirty || scale != child->builtScale) BuildShape(*child, scale);
        const btTransform local = toObject * ShapePose(*child);
        child->localPosition = Glm(local.getOrigin());
        child->localRotation = Glm(local.getRotation());
        weighted += child->localPosition * child->volume;
        volume += child->volume;
    }
    // The mean of the children's centres weighted by volume: volumes 1 and 3 at x = 0 and x = 4
    // give 12 / 4 = 3. A body without volume keeps its object's origin.
    body.com = volume > 0 ? weighted / volume : glm::vec3(0);
    if (twoD_) body.com.z = 0;
    auto compound = std::make_unique<btCompoundShape>(false);
    // Children go in in the order of `body.children`, which lets `ShapeOf` turn Bullet's child
    // index back into a record. Their positions are taken relative to the mass centre, where
    // Bullet has the body's origin.
    for (ShapeRecord* child : body.children)
        compound->addChildShape(btTransform(Bt(child->localRotation), Bt(child->localPosition - body.com)),
                                child->shape.get());

    // Settings of the component.
    float mass = 1, linearDamping = 0, angularDamping = 0;
    bool kinematic = false, fixed = false, gravity = true, continuous = false;
    btVector3 linearFactor(1, 1, 1), angularFactor(1, 1, 1);
    btVector3 ownGravity = Bt(gravity_);
    // Only a 3D `Rigidbody` can switch detection off; flat bodies keep this default.
    body.detect = true;
    if (auto* rigidbody = dynamic_cast<Rigidbody*>(body.owner)) {
        mass = rigidbody->mass();
        kinematic = rigidbody->isKinematic();
        gravity = rigidbody->useGravity();
        body.detect = rigidbody->detectCollisions();
        continuous = rigidbody->collisionDetectionMode() == CollisionDetectionMode::Continuous;
        linearDamping = Damping(rigidbody->drag());
        angularDamping = Damping(rigidbody->angularDrag());
        const RigidbodyConstraints locks = rigidbody->constraints();
        // Bits 0 to 2 lock movement along x, y and z, and bits 3 to 5 lock turning about them. For
        // y, axis 1, the tests are against 2 and 16.
        for (int axis = 0; axis < 3; ++axis) {
            if (Has(locks, static_cast<RigidbodyConstraints>(1 << axis))) linearFactor[axis] = 0;
            if (Has(locks, static_cast<RigidbodyConstraints>(8 << axis))) angularFactor[axis] = 0;
        }
    } else if (auto* flat = dynamic_cast<Rigidbody2D*>(body.owner)) {
        mass = flat->mass();
        kinematic = flat->bodyType() == RigidbodyType2D::Kinematic;
        fixed = flat->bodyType() == RigidbodyType2D::Static;
        ownGravity = Bt(gravity_ * flat->gravityScale());
        linearDamping = Damping(flat->drag_);
        angularDamping = Damping(flat->angularDrag_);
        // These factors keep the body flat: no movement along z and no turning except about z.
        linearFactor = {1, 1, 0};
        angularFactor = {0, 0, flat->freezeRotation() ? 0.0f : 1.0f};
    }
    // Bullet reads a mass of 0 as immovable, so a dynamic body gets at least 0.0001.
    mass = std::max(mass, 1e-4f);
    body.isDynamic = !kinematic && !fixed;

    btRigidBody& rigid = *body.body;
    // A single shape that sits square on the centre of mass is used as it is: Bullet sweeps only
    // convex shapes for continuous detection, and a compound is not one.
    btCollisionShape* used = &body.empty;
    // With one child that has volume, `com` is that child's position, so only its rotation needs a
    // check. A w near 1 or -1 means no turn, as q and -q are the same rotation.
    if (body.children.size() == 1 && std::abs(body.children.front()->localRotation.w) > 1 - 1e-6f)
        used = body.children.front()->shape.get();
    else if (!body.children.empty())
        used = compound.get();
    rigid.setCollisionShape(used);
    // Retired only after the body has been given its new shape. The new compound is stored even
    // when the single child is used in its place.
    if (body.compound) retired_.push_back(std::move(body.compound));
    body.compound = std::move(compound);
    btVector3 inertia(0, 0, 0);
    if (body.isDynamic) {
        // The empty shape yields no usable inertia, and an inertia of 0 would stop the body from
        // turning. A tenth of the mass serves for each axis: a mass of 2 gives 0.2.
        if (body.children.empty())
            inertia = btVector3(1, 1, 1) * mass * 0.1f;
        else
            used->calculateLocalInertia(mass, inertia);
    }
    // A mass of 0 is how Bullet marks what forces cannot move, kinematic bodies included.
    rigid.setMassProps(body.isDynamic ? mass : 0, inertia);
    // Has to follow `setMassProps`, which itself marks a body of mass 0 as static. Both marks are
    // cleared and the wanted one is set, so that a kinematic body is not taken for a static one.
    int flags =
        rigid.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (fixed) flags |= btCollisionObject::CF_STATIC_OBJECT;
    rigid.setCollisionFlags(flags);
    rigid.setDamping(linearDamping, angularDamping);
    rigid.setLinearFactor(linearFactor);
    rigid.setAngularFactor(angularFactor);
    // Without this flag `addRigidBody` would overwrite the body's own gravity with the world's.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(gravity && body.isDynamic ? ownGravity : btVector3(0, 0, 0));
    float smallest = 1e9f;
    for (ShapeRecord* child : body.children) {
        const btCollisionShape& s = *child->shape;
        btVector3 low, high;
        s.getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        // The flat prisms' depth is not a real size, so x stands in for z there.
        smallest = std::min({smallest, half.x(), half.y(), twoD_ ? half.x() : half.z()});
    }
    // The start value of 1e9 survives only when there are no children. With a smallest half extent
    // of 0.5, Bullet sweeps a sphere of radius 0.45 whenever a step moves the body more than 0.25.
    if (continuous && smallest < 1e8f) {
        rigid.setCcdMotionThreshold(smallest * 0.5f);
        rigid.setCcdSweptSphereRadius(smallest * 0.9f);
    } else {
        // A threshold of 0 switches sweeping off, which also clears what an earlier build had set.
        rigid.setCcdMotionThreshold(0);
        rigid.setCcdSweptSphereRadius(0);
    }
    const btTransform frame = BodyFrame(body);
    if (body.isDynamic) {
        rigid.setCenterOfMassTransform(frame);
        // Forced, because a body that was kinematic is in `DISABLE_DEACTIVATION`, a state that the
        // ordinary call does not leave.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.activate(true);
    } else {
        // Bullet reads a kinematic body's pose from its motion state at every step, so setting the
        // body alone would be undone.
        body.motion->setWorldTransform(frame);
        rigid.setWorldTransform(frame);
        // Bullet derives a kinematic body's velocity from the way between this transform and the
        // new pose. Setting both alike keeps a rebuild from looking like a sudden move.
        rigid.setInterpolationWorldTransform(frame);
        rigid.setLinearVelocity({0, 0, 0});
        rigid.setAngularVelocity({0, 0, 0});
        // Scene code moves these bodies without waking them, so they are never allowed to fall
        // asleep.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    world_->addRigidBody(&rigid, 1, -1);
    body.inWorld = true;
    // Frozen axes stop at once, not only for what pushes them later.
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linearFactor);
    rigid.setAngularVelocity(rigid.getAngularVelocity() * angularFactor);
    // Marks the present pose as known, or the next sync would handle it as a move.
    body.syncedVersion = body.transform->version();
}

// Takes a changed transform into Bullet when nothing else about the body has changed. A dynamic
// body is put in the new place with its velocity kept.
void PhysicsWorld::MoveBody(BodyRecord& body) {
    const btTransform frame = BodyFrame(body);
    btRigidBody& rigid = *body.body;
    if (body.isDynamic) {
        rigid.setCenterOfMassTransform(frame);
        rigid.activate(true);
        // Both poses take the new place, so the jump does not appear as motion between them.
        body.previous = body.current = Pose{body.transform->position(), body.transform->rotation()};
    } else {
        // The interpolation transform is left alone here, unlike in `RebuildBody`. A kinematic
        // body thus gets a velocity from its move, and Bullet can carry that over to what it
        // pushes.
        body.motion->setWorldTransform(frame);
        rigid.setWorldTransform(frame);
    }
    if (body.inWorld) world_->updateSingleAabb(&rigid);
    body.syncedVersion = body.transform->version();
}

void PhysicsWorld::SyncShape(ShapeRecord& shape) {
    if (!shape.owner) return;
    const int layer = shape.owner->object().layer();
    if (layer != shape.layer) {
        shape.layer = layer;
        // The filter judged the object's pairs by the old layer. A child is filtered by its body's
        // layer, which `SyncAll` watches.
        if (!shape.inCompound()) Reinsert(shape);
    }
    const std::uint64_t version = shape.transform->version();
    // The usual way out for shapes at rest, which costs one comparison of versions.
    if (version == shape.syncedVersion && !shape.dirty) return;
    shape.syncedVersion = version;
    Attach(shape);  // a new parent may bring a new body
    const glm::vec3 scale = glm::abs(shape.transform->lossyScale());
    if (shape.inCompound()) {
        BodyRecord& body = *shape.body;
        if (shape.dirty || scale != shape.builtScale) {
            // Only marked here, so that several changed children lead to one rebuild and not one
            // each.
            body.rebuild = true;
            return;
        }
        const btTransform local = ObjectFrame(*body.transform).inverse() * ShapePose(shape);
        // A child that moved along with its body has kept its local pose and needs nothing. The
        // small tolerances stop rounding from causing rebuilds, and the absolute dot product
        // treats q and -q as equal.
        if (glm::length(Glm(local.getOrigin()) - shape.localPosition) > 1e-5f ||
            std::abs(glm::dot(Glm(local.getRotation()), shape.localRotation)) < 1 - 1e-6f)
            body.rebuild = true;
        return;
    }
    if (shape.dirty || scale != shape.builtScale) {
        BuildShape(shape, scale);
        Reinsert(shape);
    }
    PlaceOwnObject(shape);
    if (!shape.mobile) {
        shape.mobile = true;
        mobile_.push_back(&shape);
    }
}

void PhysicsWorld::SyncAll() {
    if (unsortedObjects_ > kRebuildTreeAfter) {
        broadphase_->optimize();
        unsortedObjects_ = 0;
    }
    // Shapes go first because they mark the bodies to be rebuilt. Joints go last, since they need
    // bodies in their final state and rebuilding a body drops its joints.
    for (std::size_t i = 0; i < shapes_.size(); ++i) SyncShape(*shapes_[i]);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyRecord& body = *bodies_[i];
        if (!body.owner) continue;
        // Pairs of a body are filtered by its layer, so a new layer needs the same removal and
        // return as a rebuild.
        if (body.rebuild || body.owner->object().layer() != body.layer)
            RebuildBody(body);
        else if (body.transform->version() != body.syncedVersion)
            MoveBody(body);
    }
    BuildPendingJoints();
}

// Brings the boxes in Bullet's tree up to date between steps. It does less than `SyncAll`: it
// looks at bodies and at the listed mobile shapes, and leaves joints to the next step.
void PhysicsWorld::PrepareQuery() {
    // A level's walls arrive one by one; a tree rebuilt over all of them answers rays far faster.
    if (unsortedObjects_ > kRebuildTreeAfter) {
        broadphase_->optimize();
        unsortedObjects_ = 0;
    }
    for (auto& body : bodies_) {
        // A body without children has nothing that a query could hit.
        if (!body->owner || !body->inWorld || body->children.empty()) continue;
        if (body->rebuild)
            RebuildBody(*body);
        else if (body->transform->version() != body->syncedVersion)
            MoveBody(*body);
    }
    for (ShapeRecord* shape : mobile_)
        if (shape->transform->version() != shape->syncedVersion) SyncShape(*shape);
}

void PhysicsWorld::WriteBack() {
    writeOrder_.clear();
    for (auto& body : bodies_) {
        // Sleeping bodies have not moved, so their transforms stay untouched and keep their
        // versions.
        if (!body->owner || !body->inWorld || !body->isDynamic || !body->body->isActive()) continue;
        // Parents are written before children, because moving a parent carries its children along.
        // A child body written first would then be moved off its simulated place.
        int depth = 0;
        for (const Transform* at = body->transform->parent(); at; at = at->parent()) ++depth;
        writeOrder_.emplace_back(depth, body.get());
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [depth, body] : writeOrder_) {
        // The reverse of `BodyFrame`: back from the mass centre to the object's origin.
        const btTransform frame =
            body->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), Bt(-body->com));
        const glm::quat rotation = Glm(frame.getRotation());
        if (twoD_) {
            // The object keeps its own depth; only x, y and the turn about z come from the
            // simulation.
            glm::vec3 position = body->transform->position();
            position.x = frame.getOrigin().x();
            position.y = frame.getOrigin().y();
            body->transform->SetPositionAndRotation(position, glm::angleAxis(FlatAngle(rotation), glm::vec3(0, 0, 1)));
        } else {
            body->transform->SetPositionAndRotation(Glm(frame.getOrigin()), rotation);
        }
    }
    // A second pass, once every transform is written, so that poses and versions include what the
    // parents' moves did. Storing the version keeps the next sync from taking the world's own
    // writing for an outside move.
    for (auto& body : bodies_) {
        if (!body->owner) continue;
        body->previous = body->current;
        body->current = Pose{body->transform->position(), body->transform->rotation()};
        body->syncedVersion = body->transform->version();
    }
}

// Joints.

void PhysicsWorld::AddJoint(CharacterJoint& owner) {
    if (owner.record_) return;
    auto record = std::make_unique<JointRecord>();
    record->owner = &owner;
    owner.record_ = record.get();
    // Made at the next step, once the code that added it has set its fields.
    joints_.push_back(std::move(record));
}

void PhysicsWorld::RemoveJoint(CharacterJoint& owner) {
    JointRecord* joint = owner.record_;
    if (!joint) return;
    // The constraint has to leave Bullet before erasing the record frees it.
    if (joint->constraint) world_->removeConstraint(joint->constraint.get());
    owner.record_ = nullptr;
    std::erase_if(joints_, [&](const auto& j) { return j.get() == joint; });
}

// Takes the constraints on this body out of Bullet but keeps their records and rest frames, so
// that `BuildPendingJoints` can make them again.
void PhysicsWorld::RemoveJointsOf(BodyRecord& body) {
    for (auto& joint : joints_) {
        if (!joint->constraint || (joint->a != &body && joint->b != &body)) continue;
        world_->removeConstraint(joint->constraint.get());
        joint->constraint.reset();
        joint->a = joint->b = nullptr;
    }
}

// Also the retry for joints that could not be made earlier: `BuildJoint` returns without a
// constraint until its bodies are ready, and every sync tries again.
void PhysicsWorld::BuildPendingJoints() {
    for (auto& joint : joints_)
        if (!joint->constraint) BuildJoint(*joint);
}

void PhysicsWorld::BuildJoint(JointRecord& joint) {
    // The flat world makes no joints.
    if (joint.constraint || twoD_) return;
    CharacterJoint& owner = *joint.owner;
    Rigidbody* own = owner.Get<Rigidbody>();
    BodyRecord* a = own ? own->record() : nullptr;
    if (!a || !a->inWorld) return;
    BodyRecord* b = nullptr;
    // A connected body that was never set means a joint to the world. One that was set but is gone
    // or disabled makes the joint wait, or it would be pinned to the world by mistake.
    if (owner.connectedBody.WasSet()) {
        Rigidbody* other = owner.connectedBody.get();
        b = other ? other->record() : nullptr;
        if (!b || !b->inWorld) return;
    }
    // Two bodies that do not move need no joint until one of them does.
    if (!a->isDynamic && !(b && b->isDynamic)) return;
    // The rest frames are taken once and kept through later rebuilds. Taken anew while the joint
    // is bent, they would turn the bent pose into the rest pose.
    if (!joint.framesKnown) {
        const Transform& t = owner.transform();
        const glm::vec3 point = t.TransformPoint(owner.anchor);
        const glm::vec3 x = glm::normalize(t.TransformDirection(owner.axis));
        glm::vec3 y = t.TransformDirection(owner.swingAxis);
        // Removes the part of y along x, which leaves a right angle: x = (1, 0, 0) and y = (1, 1,
        // 0) give (0, 1, 0). If the two axes are parallel nothing is left, and a direction across
        // x is chosen instead.
        y = y - x * glm::dot(x, y);
        y = glm::length(y) > 1e-6f ? glm::normalize(y) : glm::normalize(glm::cross(x, glm::vec3(0.3f, 0.9f, 0.1f)));
        const glm::vec3 z = glm::cross(x, y);
        // The matrix is filled row by row, which puts x, y and z in its columns. Bullet's cone
        // twist joint twists about the frame's x.
        const btTransform world(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), Bt(point));
        joint.frameA = ObjectFrame(*a->transform).inverse() * world;
        // Without a second body the frame stays in world space, as Bullet's fixed body sits at the
        // origin.
        joint.frameB = b ? ObjectFrame(*b->transform).inverse() * world : world;
        joint.framesKnown = true;
    }
    // Frames are stored relative to the object, while Bullet wants them relative to the mass
    // centre. That centre can shift when the body is rebuilt, so the offset is applied each time.
    const btTransform frameA = btTransform(btQuaternion::getIdentity(), Bt(-a->com)) * joint.frameA;
    std::unique_ptr<btConeTwistConstraint> constraint;
    if (b) {
        const btTransform frameB = btTransform(btQuaternion::getIdentity(), Bt(-b->com)) * joint.frameB;
        constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
        constraint =
            std::make_unique<btConeTwistConstraint>(*a->body, btTypedConstraint::getFixedBody(), frameA, joint.frameB);
    }
    constexpr float kRadians = std::numbers::pi_v<float> / 180;
    // This constraint has one twist limit for both directions, so the wider one is used: -20 and
    // 70 allow 70 either way.
    const float twist = std::max(std::abs(owner.lowTwistLimit), std::abs(owner.highTwistLimit));
    constraint->setLimit(owner.swing2Limit * kRadians, owner.swing1Limit * kRadians, twist * kRadians);
    // The second argument disables collision between the linked bodies, hence the negation.
    world_->addConstraint(constraint.get(), !owner.enableCollision);
    joint.constraint = std::move(constraint);
    // Kept so that `RemoveJointsOf` can find the joint from either body; `b` is null for a joint
    // to the world.
    joint.a = a;
    joint.b = b;
}

// Filtering.

bool PhysicsWorld::Ignored(const ShapeRecord& a, const ShapeRecord& b) const {
    if (ignored_.empty() || !a.owner || !b.owner) return false;
    // Keys hold the smaller identity first, so the order of the arguments does not matter: 7 and 3
    // are looked up as {3, 7}. Component identities are used and not record ids, which change when
    // a collider is enabled again.
    const std::uint64_t x = IdentityOf(*a.owner), y = IdentityOf(*b.owner);
    return ignored_.contains({std::min(x, y), std::max(x, y)});
}

// Finds the shape behind a Bullet object. A shape's own object names it directly; for a body,
// `child` is the index Bullet gives for compounds.
ShapeRecord* PhysicsWorld::ShapeOf(const btCollisionObject* object, int child) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kShapeObject) return static_cast<ShapeRecord*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    auto* body = static_cast<BodyRecord*>(object->getUserPointer());
    if (child >= 0 && child < static_cast<int>(body->children.size()))
        return body->children[static_cast<std::size_t>(child)];
    // A body that uses its only child's shape directly gets no valid index, but there is just one
    // candidate. With several children the shape cannot be told, and null makes the callers skip
    // the contact.
    return body->children.size() == 1 ? body->children.front() : nullptr;
}

bool PhysicsWorld::ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        bool dynamic = false;
        int layer = 0;
        const ShapeRecord* shape = nullptr;
        const BodyRecord* body = nullptr;
    };
    // Fills one side and returns false if it can take no part in a solid contact: a trigger, a
    // body without shapes, or one with detection off. Triggers are left to `GatherTriggers`.
    auto read = [](const btCollisionObject* object, Side& side) {
        if (object->getUserIndex() == kShapeObject) {
            side.shape = static_cast<const ShapeRecord*>(object->getUserPointer());
            if (!side.shape->owner || side.shape->trigger) return false;
            side.layer = side.shape->layer;
            return true;
        }
        if (object->getUserIndex() != kBodyObject) return false;
        side.body = static_cast<const BodyRecord*>(object->getUserPointer());
        if (!side.body->owner || side.body->children.empty() || !side.body->detect) return false;
        side.dynamic = side.body->isDynamic;
        side.layer = side.body->layer;
        return true;
    };
    Side x, y;
    if (!read(a, x) || !read(b, y)) return false;
    // Two sides that forces cannot move would have nothing to resolve.
    if (!x.dynamic && !y.dynamic) return false;
    if (!Layers::Collide(x.layer, y.layer)) return false;
    // The common case, which avoids building the shape lists below for every pair.
    if (ignored_.empty()) return true;
    auto shapesOf = [](const Side& side) {
        return side.shape ? std::vector<const ShapeRecord*>{side.shape}
                          : std::vector<const ShapeRecord*>(side.body->children.begin(), side.body->children.end());
    };
    for (const ShapeRecord* p : shapesOf(x))
        for (const ShapeRecord* q : shapesOf(y))
            if (Ignored(*p, *q)) return false;
    return true;
}

// Rules out the trigger itself, shapes of the same body or object, layers that do not collide and
// ignored pairs. Other triggers are not ruled out, so two triggers can report each other.
bool PhysicsWorld::TriggerMayTouch(const ShapeRecord& trigger, const ShapeRecord& other) const {
    if (!other.owner || &other == &trigger) return false;
    if (trigger.body && trigger.body == other.body) return false;
    if (&other.owner->object() == &trigger.owner->object()) return false;
    if (!Layers::Collide(trigger.layer, other.layer)) return false;
    return !Ignored(trigger, other);
}

// The coarse form for whole Bullet objects. A body with several children cannot be judged at once,
// so it is let through here and each child found is checked with the other overload.
bool PhysicsWorld::TriggerMayTouch(const ShapeRecord& trigger, const btCollisionObject* other) const {
    if (other == trigger.object.get()) return false;
    if (other->getUserIndex() == kShapeObject)
        return TriggerMayTouch(trigger, *static_cast<const ShapeRecord*>(other->getUserPointer()));
    if (other->getUserIndex() != kBodyObject) return false;
    const auto* body = static_cast<const BodyRecord*>(other->getUserPointer());
    return body->owner && !body->children.empty() && body != trigger.body;
}

void PhysicsWorld::SetIgnored(const ColliderBase& a, const ColliderBase& b, bool ignore) {
    const std::uint64_t x = IdentityOf(a), y = IdentityOf(b);
    const std::pair key{std::min(x, y), std::max(x, y)};
    if (ignore)
        ignored_.insert(key);
    else
        ignored_.erase(key);
    // Bullet keeps the pairs it has already accepted, so both colliders are taken out and put back
    // for the new rule to apply.
    for (const ColliderBase* collider : {&a, &b}) {
        ShapeRecord* shape = collider->record_;
        if (!shape) continue;
        if (shape->inCompound())
            RebuildBody(*shape->body);
        else
            Reinsert(*shape);
    }
}

void PhysicsWorld::Forget(const ColliderBase& collider) {
    if (ignored_.empty()) return;
    const std::uint64_t id = IdentityOf(collider);
    std::erase_if(ignored_, [&](const auto& key) { return key.first == id || key.second == id; });
}

btRigidBody* PhysicsWorld::BulletBody(const BodyBase& body) const {
    return body.record_ ? body.record_->body.get() : nullptr;
}

// The step.

void PhysicsWorld::Step(float seconds) {
    // Frees the shapes replaced since the last step. Those that `SyncAll` replaces next stay until
    // the following step.
    retired_.clear();
    SyncAll();
    // Taken before the solver changes the velocities, so that a hook learns how fast the two sides
    // met and not how they parted.
    for (auto& body : bodies_)
        body->velocityBeforeStep = body->owner ? Glm(body->body->getLinearVelocity()) : glm::vec3(0);
    // With 0 substeps Bullet advances once by exactly `seconds`, without saving up time or
    // interpolating.
    world_->stepSimulation(seconds, 0, seconds);
    // Comes before the triggers are gathered, because a trigger that rides a body follows the
    // transform written here.
    WriteBack();
    GatherContacts();
    GatherTriggers();
    // Contacts and triggers were each sorted on their own; `DeliverContacts` needs one common
    // order.
    std::sort(pairs_.begin(), pairs_.end(), [](const PairNow& p, const PairNow& q) {
        return std::pair(p.a->id, p.b->id) < std::pair(q.a->id, q.b->id);
    });
    lastStepTime_ = Time::fixedTime();
}

void PhysicsWorld::GatherContacts() {
    contacts_.clear();
    pairs_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Bullet also keeps points of near misses, with a positive distance; up to 0.01 they
            // still count as touching.
            if (point.getDistance() > kTouching) continue;
            ShapeRecord* a = ShapeOf(manifold->getBody0(), point.m_index0);
            ShapeRecord* b = ShapeOf(manifold->getBody1(), point.m_index1);
            if (!a || !b || !a->owner || !b->owner || Ignored(*a, *b)) continue;
            // Bullet's normal points from its second object to its first. It is turned whenever
            // the two are swapped, so in every entry it points toward `a`, the shape with the
            // lower id.
            glm::vec3 normal = Glm(point.m_normalWorldOnB);
            if (b->id < a->id) {
                std::swap(a, b);
                normal = -normal;
            }
            const glm::vec3 at = (Glm(point.getPositionWorldOnA()) + Glm(point.getPositionWorldOnB())) * 0.5f;
            contacts_.push_back({a, b, at, normal, point.getDistance(), point.getAppliedImpulse()});
        }
    }
    // Brings all points of a pair together, even when they come from different manifolds; being
    // stable, it keeps Bullet's order within the pair.
    std::stable_sort(contacts_.begin(), contacts_.end(), [](const ContactEntry& p, const ContactEntry& q) {
        return std::pair(p.a->id, p.b->id) < std::pair(q.a->id, q.b->id);
    });
    // Each run of equal pairs becomes one entry with a range into `contacts_`. Points of the pairs
    // (1,2), (1,2), (1,5) give the ranges [0, 2) and [2, 3).
    for (std::size_t i = 0; i < contacts_.size();) {
        std::size_t end = i + 1;
        while (end < contacts_.size() && contacts_[end].a == contacts_[i].a && contacts_[end].b == contacts_[i].b)
            ++end;
        pairs_.push_back({contacts_[i].a, contacts_[i].b, i, end, false});
        i = end;
    }
}

// Triggers get no contacts from the solver, as the filter refuses them, so each one looks for
// itself. `Sweep` finds what it passed on its way since the last step, and `Touch` finds what it
// overlaps now.
void PhysicsWorld::GatherTriggers() {
    triggerHits_.clear();
    struct Sweep : btCollisionWorld::ConvexResultCallback {
        PhysicsWorld* world;
        ShapeRecord* trigger;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world->TriggerMayTouch(*trigger, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            // For a compound, Bullet reports the child's index in this field; otherwise there is
            // no info and -1 lets `ShapeOf` decide.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            ShapeRecord* other = world->ShapeOf(result.m_hitCollisionObject, child);
            if (other && world->TriggerMayTouch(*trigger, *other)) world->triggerHits_.emplace_back(trigger, other);
            return m_closestHitFraction;  // keep going: every shape along the way counts
        }
    };
    struct Touch : btCollisionWorld::ContactResultCallback {
        PhysicsWorld* world;
        ShapeRecord* trigger;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return world->TriggerMayTouch(*trigger, static_cast<const btCollisionObject*>(proxy->m_clientObject));
        }
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                                 const btCollisionObjectWrapper* second, int, int secondIndex) override {
            // Points with a gap are only close, and a trigger counts real overlap alone.
            if (point.getDistance() > 0) return 0;
            // Bullet may pass the trigger as either object, so the other side has to be worked
            // out.
            const bool firstIsTrigger = first->getCollisionObject() == trigger->object.get();
            ShapeRecord* other = firstIsTrigger ? world->ShapeOf(second->getCollisionObject(), secondIndex)
                                                : world->ShapeOf(first->getCollisionObject(), firstIndex);
            if (other && world->TriggerMayTouch(*trigger, *other)) world->triggerHits_.emplace_back(trigger, other);
            return 0;
        }
    };
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        ShapeRecord& shape = *shapes_[i];
        if (!shape.owner || !shape.trigger || !shape.inWorld) continue;
        SyncShape(shape);  // it may ride a body that just moved
        const btTransform pose = shape.object->getWorldTransform();
        // Only a trigger that moved needs the sweep, and Bullet can sweep convex shapes only. One
        // that goes from x = 0 to x = 10 in a step also reports a thin wall at x = 5.
        if (!(pose == shape.previousPose) && shape.shape->isConvex()) {
            Sweep sweep;
            sweep.world = this;
            sweep.trigger = &shape;
            world_->convexSweepTest(static_cast<const btConvexShape*>(shape.shape.get()), shape.previousPose, pose,
                                    sweep);
        }
        shape.previousPose = pose;
        Touch touch;
        touch.world = this;
        touch.trigger = &shape;
        world_->contactTest(shape.object.get(), touch);
    }
    // Two triggers can find each other, and sweep and touch can find the same shape. With the
    // lower id first such finds are equal, and sorting brings them together for `unique` to drop.
    for (auto& [a, b] : triggerHits_)
        if (b->id < a->id) std::swap(a, b);
    std::sort(triggerHits_.begin(), triggerHits_.end(), [](const auto& p, const auto& q) {
        return std::pair(p.first->id, p.second->id) < std::pair(q.first->id, q.second->id);
    });
    triggerHits_.erase(std::unique(triggerHits_.begin(), triggerHits_.end()), triggerHits_.end());
    // Trigger pairs have no contact points, hence the empty range.
    for (const auto& [a, b] : triggerHits_) pairs_.push_back({a, b, 0, 0, true});
}

// Delivery.

void PhysicsWorld::CollectReceivers(const ShapeRecord& shape, std::vector<Ref<Component>>& out) {
    // Receivers are the components on the collider's object and on that of its body. They are held
    // as `Ref`, because a hook may destroy one before its turn.
    out.clear();
    const ColliderBase* collider = shape.ref.get();
    if (!collider) return;
    auto add = [&](const SceneObject& object) {
        for (const auto& component : object.components()) out.emplace_back(component.get());
    };
    add(collider->object());
    // On exit the record may be gone or have lost its body, and then the scene is searched as it
    // is now.
    const BodyBase* body = shape.body && shape.body->owner ? shape.body->owner : NearestBody(*collider);
    // A body on the collider's own object is already covered; adding it again would call each hook
    // twice.
    if (body && &body->object() != &collider->object()) add(body->object());
}

// Walks two lists sorted by id pair: one found only now is an enter, one in both a stay, one only
// before an exit. With (1,2), (3,4) now and (1,2), (2,5) before, it reports stay (1,2), exit
// (2,5), enter (3,4).
void PhysicsWorld::DeliverContacts() {
    // From here on, records that hooks remove are set aside instead of freed, because `pairs_`
    // still points to them.
    delivering_ = true;
    scratchStates_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < before_.size()) {
        const PairNow* now = i < pairs_.size() ? &pairs_[i] : nullptr;
        const PairState* before = j < before_.size() ? &before_[j] : nullptr;
        // A list that has run out gets the largest possible key, so the other one is followed to
        // its end.
        const auto keyNow =
            now ? std::pair(now->a->id, now->b->id) : std::pair<std::uint64_t, std::uint64_t>(~0ull, ~0ull);
        const auto keyBefore =
            before ? std::pair(before->idA, before->idB) : std::pair<std::uint64_t, std::uint64_t>(~0ull, ~0ull);
        if (now && keyNow <= keyBefore) {
            const bool stays = before && keyNow == keyBefore;
            // The state keeps ids and refs and no record pointers, since the records may be gone
            // by the next delivery.
            scratchStates_.push_back({now->a->id, now->b->id, now->a->ref, now->b->ref, now->trigger});
            Deliver(now, stays ? before : nullptr);
            ++i;
            if (stays) ++j;
        } else {
            Deliver(nullptr, before);
            ++j;
        }
    }
    // What touched now becomes the state to compare with next time, and the swap reuses the
    // storage of both lists.
    before_.swap(scratchStates_);
    pairs_.clear();
    contacts_.clear();
    delivering_ = false;
    deadShapes_.clear();
    deadBodies_.clear();
}

// Tells both sides of one pair. `now` is null for an exit and `before` is null for an enter; the
// caller never passes null for both.
void PhysicsWorld::Deliver(const PairNow* now, const PairState* before) {
    enum class Kind { Enter, Stay, Exit } kind = now ? (before ? Kind::Stay : Kind::Enter) : Kind::Exit;
    const bool trigger = now ? now->trigger : before->trigger;
    if (twoD_ && kind == Kind::Stay) return;  // flat shapes report only beginnings and ends
    const Ref<ColliderBase> refs[2] = {now ? now->a->ref : before->a, now ? now->b->ref : before->b};
    // If either collider has been destroyed there is nothing to hand to the other side, so the
    // pair ends without a report.
    if (!refs[0].get() || !refs[1].get()) return;

    // An exception from one hook is reported and stops there, so the remaining receivers still get
    // their call.
    auto call = [&](Component& component, auto&& hook, const char* name) {
        try {
            hook(component);
        } catch (...) {
            ReportHookFault(component, name);
        }
    };
    // Returns a copy, because `receivers_` is shared scratch space that the next collection
    // overwrites.
    auto receiversOf = [&](int side) {
        ShapeRecord fallback;
        // On exit the collider may be disabled and have no record. A temporary one with just the
        // ref then gives `CollectReceivers` enough to work with.
        const ShapeRecord* record = now ? (side == 0 ? now->a : now->b) : refs[side].get()->record_;
        if (!record || !record->ref.get()) {
            fallback.ref = refs[side];
            record = &fallback;
        }
        CollectReceivers(*record, receivers_);
        return receivers_;
    };

    for (int side = 0; side < 2; ++side) {
        // Looked up again for each side, as the hooks of the first side may have destroyed either
        // collider.
        ColliderBase* self = refs[side].get();
        ColliderBase* other = refs[1 - side].get();
        if (!self || !other) return;
        const std::vector<Ref<Component>> receivers = receiversOf(side);
        if (trigger) {
            for (const Ref<Component>& ref : receivers) {
                Component* component = ref.get();
                // Checked before every call: an earlier hook may have destroyed or disabled this
                // receiver, or destroyed the other collider.
                if (!component || !component->isActiveAndEnabled() || !refs[1 - side].get()) continue;
                // Flat stays returned at the top, so in this branch whatever is not an enter is an
                // exit.
                if (twoD_) {
                    auto& flat = static_cast<Collider2D&>(*other);
                    if (kind == Kind::Enter)
                        call(
                            *component, [&](Component& c) { PhysicsDispatch::TriggerEnter2D(c, flat); },
                            "OnTriggerEnter2D");
                    else
                        call(
                            *component, [&](Component& c) { PhysicsDispatch::TriggerExit2D(c, flat); },
                            "OnTriggerExit2D");
                } else {
                    auto& solid = static_cast<Collider&>(*other);
                    if (kind == Kind::Enter)
                        call(
                            *component, [&](Component& c) { PhysicsDispatch::TriggerEnter(c, solid); },
                            "OnTriggerEnter");
                    else if (kind == Kind::Stay)
                        call(
                            *component, [&](Component& c) { PhysicsDispatch::TriggerStay(c, solid); }, "OnTriggerStay");
                    else
                        call(
                            *component, [&](Component& c) { PhysicsDispatch::TriggerExit(c, solid); }, "OnTriggerExit");
                }
            }
            continue;
        }
        // A solid contact: describe the other side as this one sees it.
        const ShapeRecord* selfRecord = now ? (side == 0 ? now->a : now->b) : nullptr;
        const ShapeRecord* otherRecord = now ? (side == 0 ? now->b : now->a) : nullptr;
        // Normals are stored pointing toward the first shape, so the second side sees them
        // reversed.
        const float flip = side == 0 ? 1.0f : -1.0f;
        // A shape without a body counts as standing still. On exit there is no current pair, and
        // both velocities are zero.
        const glm::vec3 selfVelocity =
            selfRecord && selfRecord->body ? selfRecord->body->velocityBeforeStep : glm::vec3(0);
        const glm::vec3 otherVelocity =
            otherRecord && otherRecord->body ? otherRecord->body->velocityBeforeStep : glm::vec3(0);
        glm::vec3 impulse(0);
        if (twoD_) {
            // The buffer is filled anew for each side and `collision.contacts` only views it, so a
            // hook has to copy points it wants to keep.
            points2_.clear();
            if (now)
                for (std::size_t k = now->begin; k < now->end; ++k) {
                    const ContactEntry& entry = contacts_[k];
                    points2_.push_back({glm::vec2(entry.point), glm::vec2(entry.normal * flip), entry.separation,
                                        entry.impulse, static_cast<Collider2D*>(self),
                                        static_cast<Collider2D*>(other)});
                }
            Collision2D collision;
            collision.collider = static_cast<Collider2D*>(other);
            collision.otherCollider = static_cast<Collider2D*>(self);
            collision.rigidbody = static_cast<Collider2D*>(other)->attachedRigidbody();
            collision.relativeVelocity = glm::vec2(selfVelocity - otherVelocity);
            collision.contacts = points2_;
            for (const Ref<Component>& ref : receivers) {
                Component* component = ref.get();
                if (!component || !component->isActiveAndEnabled() || !refs[1 - side].get()) continue;
                if (kind == Kind::Enter)
                    call(
                        *component, [&](Component& c) { PhysicsDispatch::CollisionEnter2D(c, collision); },
                        "OnCollisionEnter2D");
                else
                    call(
                        *component, [&](Component& c) { PhysicsDispatch::CollisionExit2D(c, collision); },
                        "OnCollisionExit2D");
            }
            continue;
        }
        points3_.clear();
        if (now)
            for (std::size_t k = now->begin; k < now->end; ++k) {
                const ContactEntry& entry = contacts_[k];
                points3_.push_back({entry.point, entry.normal * flip, entry.separation, entry.impulse,
                                    static_cast<Collider*>(self), static_cast<Collider*>(other)});
                // Sums the push of all points on this side. Impulses 2 and 3 along (0, 1, 0) give
                // (0, 5, 0) on one side and (0, -5, 0) on the other.
                impulse += entry.normal * flip * entry.impulse;
            }
        Collision collision;
        collision.collider = static_cast<Collider*>(other);
        collision.rigidbody = static_cast<Collider*>(other)->attachedRigidbody();
        collision.relativeVelocity = selfVelocity - otherVelocity;
        collision.impulse = impulse;
        collision.contacts = points3_;
        for (const Ref<Component>& ref : receivers) {
            Component* component = ref.get();
            if (!component || !component->isActiveAndEnabled() || !refs[1 - side].get()) continue;
            if (kind == Kind::Enter)
                call(
                    *component, [&](Component& c) { PhysicsDispatch::CollisionEnter(c, collision); },
                    "OnCollisionEnter");
            else if (kind == Kind::Stay)
                call(
                    *component, [&](Component& c) { PhysicsDispatch::CollisionStay(c, collision); }, "OnCollisionStay");
            else
                call(
                    *component, [&](Component& c) { PhysicsDispatch::CollisionExit(c, collision); }, "OnCollisionExit");
        }
    }
}

// Queries.

const WorldShape& PhysicsWorld::Live(ShapeRecord& shape) {
    // The geometry in world space is cached per shape. It is worked out again when the transform's
    // version changes, or when `ShapeChanged` has marked a new size that the version does not
    // show.
    const std::uint64_t version = shape.transform->version();
    if (version != shape.liveVersion || shape.liveDirty) {
        shape.live = MakeWorldShape(shape.owner->Desc(), shape.transform->localToWorld());
        shape.liveVersion = version;
        shape.liveDirty = false;
    }
    return shape.live;
}

void PhysicsWorld::RayAgainst(const btCollisionObject* object, RayQuery& query) {
    auto test = [&](ShapeRecord* shape) {
        // Tests the mask bit of the object's current layer: layer 2 passes with mask 4. The `& 31`
        // keeps the shift inside 32 bits.
        if (!shape->owner || !((query.mask >> (shape->owner->object().layer() & 31)) & 1)) return;
        if (shape->trigger && !query.triggers) return;
        // A search for the nearest hit needs nothing beyond the best one so far, while a search
        // for all keeps the full length.
        const float limit = query.all || !query.found ? query.maxDistance : query.best.distance;
        float distance;
        glm::vec3 normal;
        if (!RayShape(Live(*shape), query.origin, query.direction, limit, distance, normal)) return;
        const QueryHit hit{shape, distance, query.origin + query.direction * distance, normal};
        if (query.all) {
            query.all->push_back(hit);
        } else if (!query.found || distance < query.best.distance ||
                   (distance == query.best.distance && shape->id < query.best.shape->id)) {
            // At equal distances the lower id wins, so the answer does not depend on the order in
            // which the tree is walked.
            query.best = hit;
            query.found = true;
        }
    };
    if (object->getUserIndex() == kShapeObject) {
        test(static_cast<ShapeRecord*>(object->getUserPointer()));
    } else if (object->getUserIndex() == kBodyObject) {
        // Children are tested one by one, so the layer mask and the trigger option apply to each
        // shape and not to the body as a whole.
        for (ShapeRecord* child : static_cast<BodyRecord*>(object->getUserPointer())->children) test(child);
    }
}

void PhysicsWorld::OverlapAgainst(const btCollisionObject* object, SphereQuery& query) {
    auto test = [&](ShapeRecord* shape) {
        if (!shape->owner || !((query.mask >> (shape->owner->object().layer() & 31)) & 1)) return;
        if (shape->trigger && !query.triggers) return;
        // The tree compares boxes only; this exact test drops shapes near a corner of the sphere's
        // box.
        if (SphereTouches(Live(*shape), query.center, query.radius)) query.found->push_back(shape);
    };
    if (object->getUserIndex() == kShapeObject) {
        test(static_cast<ShapeRecord*>(object->getUserPointer()));
    } else if (object->getUserIndex() == kBodyObject) {
        for (ShapeRecord* child : static_cast<BodyRecord*>(object->getUserPointer())->children) test(child);
    }
}

namespace {
// Fills in what Bullet's tree walk reads from a ray query. `direction` must have unit length, so
// that `m_lambda_max` and the hit distances are in world units.
void AimRay(RayQuery& query, glm::vec3 origin, glm::vec3 direction, float maxDistance, btVector3& from, btVector3& to) {
    query.origin = origin;
    query.direction = direction;
    query.maxDistance = maxDistance;
    // An infinite length would give no usable end point, so the search through the tree stops at
    // 1e5.
    const float reach = std::min(maxDistance, kFarRay);
    from = Bt(origin);
    to = Bt(origin + direction * reach);
    for (int i = 0; i < 3; ++i) {
        // A zero component would divide by zero; a very large number stands for its inverse, as is
        // usual in Bullet.
        query.m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
        query.m_signs[i] = query.m_rayDirectionInverse[i] < 0;
    }
    query.m_lambda_max = reach;
}
}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                           QueryHit& hit) {
    // Origin and direction are laid into the plane where the flat shapes are.
    if (twoD_) {
        origin.z = 0;
        direction.z = 0;
    }
    const float length = glm::length(direction);
    // A direction without length points nowhere. The negated comparison also turns away a
    // `maxDistance` that is not a number.
    if (length < 1e-9f || !(maxDistance > 0)) return false;
    PrepareQuery();
    RayQuery query;
    query.world = this;
    query.mask = layerMask;
    query.triggers = hitTriggers;
    btVector3 from, to;
    // Dividing by the length makes distances independent of how long the caller's vector is: (0,
    // 0, 2) and (0, 0, 1) give the same hit.
    AimRay(query, origin, direction / length, maxDistance, from, to);
    broadphase_->rayTest(from, to, query);
    // `hit` is left alone when nothing was found.
    if (query.found) hit = query.best;
    return query.found;
}

void PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                              std::vector<QueryHit>& hits) {
    hits.clear();
    if (twoD_) {
        origin.z = 0;
        direction.z = 0;
    }
    const float length = glm::length(direction);
    if (length < 1e-9f || !(maxDistance > 0)) return;
    PrepareQuery();
    RayQuery query;
    query.world = this;
    query.mask = layerMask;
    query.triggers = hitTriggers;
    query.all = &hits;
    btVector3 from, to;
    AimRay(query, origin, direction / length, maxDistance, from, to);
    broadphase_->rayTest(from, to, query);
    // Nearest first, with the id deciding ties so that equal distances come out in the same order
    // each time.
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.shape->id < b.shape->id;
    });
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, int layerMask, bool hitTriggers,
                                 std::vector<ShapeRecord*>& found) {
    found.clear();
    // Rejects a negative radius and one that is not a number, but lets 0 through, which asks about
    // a single point.
    if (!(radius >= 0)) return;
    PrepareQuery();
    SphereQuery query;
    query.world = this;
    query.center = center;
    query.radius = radius;
    query.mask = layerMask;
    query.triggers = hitTriggers;
    query.found = &found;
    broadphase_->aabbTest(Bt(center - glm::vec3(radius)), Bt(center + glm::vec3(radius)), query);
    // Sorting by id gives the stable order and puts equal entries side by side, which `unique`
    // needs.
    std::sort(found.begin(), found.end(), [](const ShapeRecord* a, const ShapeRecord* b) { return a->id < b->id; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

// The service.

PhysicsService::PhysicsService() {
    // The newest service is the one that components and static queries find.
    current = this;
}

PhysicsService::~PhysicsService() {
    // A service that has been replaced must not clear the pointer to its successor.
    if (current == this) current = nullptr;
}

PhysicsService* PhysicsService::Current() {
    return current;
}

PhysicsWorld* WorldFor(bool twoD) {
    // There is no world before a service is made or after it is gone, so callers have to be ready
    // for null.
    if (!current) return nullptr;
    return twoD ? &current->world2D : &current->world3D;
}

}  // namespace tf::detail
