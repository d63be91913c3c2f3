#pragma once

// The engine's side of Bullet: records of shapes, bodies and joints, the step, contact gathering
// and the exact query tests. Included only by the physics folder's own sources.

#include "engine/application.h"
#include "engine/core/object.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_base.h"

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace tf {

class Application;
class CharacterJoint;
class Transform;

/// The one door through which physics calls the contact hooks of components.
class PhysicsDispatch {
public:
    static void CollisionEnter(Component& c, const Collision& x) { c.OnCollisionEnter(x); }
    static void CollisionStay(Component& c, const Collision& x) { c.OnCollisionStay(x); }
    static void CollisionExit(Component& c, const Collision& x) { c.OnCollisionExit(x); }
    static void TriggerEnter(Component& c, Collider& x) { c.OnTriggerEnter(x); }
    static void TriggerStay(Component& c, Collider& x) { c.OnTriggerStay(x); }
    static void TriggerExit(Component& c, Collider& x) { c.OnTriggerExit(x); }
    static void CollisionEnter2D(Component& c, const Collision2D& x) { c.OnCollisionEnter2D(x); }
    static void CollisionExit2D(Component& c, const Collision2D& x) { c.OnCollisionExit2D(x); }
    static void TriggerEnter2D(Component& c, Collider2D& x) { c.OnTriggerEnter2D(x); }
    static void TriggerExit2D(Component& c, Collider2D& x) { c.OnTriggerExit2D(x); }
};

namespace detail {

/// A shape in world space where its transform is now, for the exact query tests.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 half{0.5f};
    float radius = 0.5f;
    glm::vec3 a{0}, b{0};  // the segment of a capsule
};

struct ShapeRecord {
    ColliderBase* owner = nullptr;
    Transform* transform = nullptr;
    Ref<ColliderBase> ref;
    std::uint64_t id = 0;
    BodyRecord* body = nullptr;                 // the body it rides, if any
    std::unique_ptr<btCollisionObject> object;  // own object: a static solid or any trigger
    std::unique_ptr<btCollisionShape> shape;
    glm::vec3 builtScale{0};
    glm::vec3 localPosition{0};  // body children: place in the body object's frame
    glm::quat localRotation{1, 0, 0, 0};
    float volume = 1;
    btTransform previousPose;  // triggers: the pose at the last trigger pass
    std::uint64_t syncedVersion = 0;
    std::uint64_t liveVersion = 0;
    WorldShape live;
    int layer = 0;
    bool trigger = false;
    bool inWorld = false;
    bool mobile = false;  // an own object that has moved since it was made
    bool dirty = true;    // the Bullet shape must be rebuilt
    bool liveDirty = true;

    bool inCompound() const { return body && !trigger; }
};

struct BodyRecord {
    BodyBase* owner = nullptr;
    Transform* transform = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    btEmptyShape empty;
    std::vector<ShapeRecord*> children;  // solid shapes, in compound order
    glm::vec3 com{0};                    // centre of mass in the object's frame
    std::uint64_t syncedVersion = 0;
    Pose previous, current;  // object poses at the last two steps
    glm::vec3 velocityBeforeStep{0};
    int layer = 0;
    bool inWorld = false;
    bool rebuild = false;
    bool isDynamic = true;
    bool detect = true;
};

struct JointRecord {
    CharacterJoint* owner = nullptr;
    std::unique_ptr<btConeTwistConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    bool framesKnown = false;
    btTransform frameA, frameB;  // in each object's frame, found when first made
};

/// A hit of a query, before it becomes a RaycastHit or RaycastHit2D.
struct QueryHit {
    ShapeRecord* shape = nullptr;
    float distance = 0;
    glm::vec3 point{0};
    glm::vec3 normal{0};
};

/// One Bullet world (the 3D one, or the flat one for 2D shapes) and everything in it.
class PhysicsWorld {
public:
    explicit PhysicsWorld(bool twoD);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    bool twoD() const { return twoD_; }

    void AddShape(ColliderBase& collider);
    void RemoveShape(ColliderBase& collider);
    void ShapeChanged(ColliderBase& collider);
    void AddBody(BodyBase& body);
    void RemoveBody(BodyBase& body);
    void BodyChanged(BodyBase& body);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);
    void SetIgnored(const ColliderBase& a, const ColliderBase& b, bool ignore);
    void Forget(const ColliderBase& collider);

    void SetGravity(glm::vec3 gravity);
    glm::vec3 gravity() const { return gravity_; }

    /// One fixed step: synchronise moved transforms, simulate, write bodies back, gather contacts.
    void Step(float seconds);
    /// Calls the contact and trigger hooks for what the last step gathered.
    void DeliverContacts();
    /// Game time of the last step, for drawing interpolated poses.
    double lastStepTime() const { return lastStepTime_; }

    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                 QueryHit& hit);
    void RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
                    std::vector<QueryHit>& hits);
    /// Calls `found` for each collider touching the sphere, in order of creation.
    void OverlapSphere(glm::vec3 center, float radius, int layerMask, bool hitTriggers,
                       std::vector<ShapeRecord*>& found);

    btRigidBody* BulletBody(const BodyBase& body) const;

    // Used by the query callbacks.
    void RayAgainst(const btCollisionObject* object, struct RayQuery& query);
    void OverlapAgainst(const btCollisionObject* object, struct SphereQuery& query);
    bool ShouldCollide(const btCollisionObject* a, const btCollisionObject* b) const;
    ShapeRecord* ShapeOf(const btCollisionObject* object, int child) const;
    bool TriggerMayTouch(const ShapeRecord& trigger, const btCollisionObject* other) const;
    bool TriggerMayTouch(const ShapeRecord& trigger, const ShapeRecord& other) const;

private:
    struct ContactEntry {
        ShapeRecord* a;
        ShapeRecord* b;
        glm::vec3 point;
        glm::vec3 normal;  // out of b, toward a
        float separation;
        float impulse;
    };
    struct PairNow {
        ShapeRecord* a;
        ShapeRecord* b;
        std::size_t begin, end;  // contacts in `contacts_`
        bool trigger;
    };
    struct PairState {
        std::uint64_t idA, idB;
        Ref<ColliderBase> a, b;
        bool trigger;
    };

    void SyncAll();
    void SyncShape(ShapeRecord& shape);
    void BuildShape(ShapeRecord& shape, glm::vec3 scale);
    void PlaceOwnObject(ShapeRecord& shape);
    void RebuildBody(BodyRecord& body);
    void MoveBody(BodyRecord& body);
    void WriteBack();
    void RemoveJointsOf(BodyRecord& body);
    void BuildJoint(JointRecord& joint);
    void BuildPendingJoints();
    void EnsureMembership(ShapeRecord& shape);
    btTransform ShapePose(const ShapeRecord& shape) const;
    BodyBase* NearestBody(const ColliderBase& collider) const;
    void Reinsert(BodyRecord& body) { RebuildBody(body); }
    void Reinsert(ShapeRecord& shape);
    void Attach(ShapeRecord& shape);
    void Detach(ShapeRecord& shape);
    void PrepareQuery();
    const WorldShape& Live(ShapeRecord& shape);
    void GatherContacts();
    void GatherTriggers();
    void Deliver(const PairNow* now, const PairState* before);
    bool Ignored(const ShapeRecord& a, const ShapeRecord& b) const;
    int LayerOf(const btCollisionObject* object) const;
    btTransform ObjectFrame(const Transform& transform) const;
    btTransform BodyFrame(const BodyRecord& body) const;
    void CollectReceivers(const ShapeRecord& shape, std::vector<Ref<Component>>& out);

    bool twoD_;
    glm::vec3 gravity_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::uint64_t nextId_ = 0;
    std::vector<std::unique_ptr<ShapeRecord>> shapes_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<JointRecord>> joints_;
    std::vector<ShapeRecord*> mobile_;                      // own objects that move, checked before each query
    std::vector<std::unique_ptr<ShapeRecord>> deadShapes_;  // kept until delivery is over
    std::vector<std::unique_ptr<BodyRecord>> deadBodies_;
    std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;

    std::vector<ContactEntry> contacts_;
    std::vector<PairNow> pairs_;
    std::vector<PairState> before_;
    std::vector<PairState> scratchStates_;
    std::vector<ContactPoint> points3_;
    std::vector<ContactPoint2D> points2_;
    std::vector<Ref<Component>> receivers_;
    std::vector<std::pair<ShapeRecord*, ShapeRecord*>> triggerHits_;
    std::vector<std::pair<int, BodyRecord*>> writeOrder_;
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // shapes Bullet may still point at
    double lastStepTime_ = 0;
    int unsortedObjects_ = 0;  // added since the broadphase tree was last rebuilt
    bool delivering_ = false;
};

/// Owns both worlds for the application's life.
class PhysicsService : public Service {
public:
    PhysicsService();
    ~PhysicsService() override;
    static PhysicsService* Current();

    PhysicsWorld world3D{false};
    PhysicsWorld world2D{true};
    bool queriesHitTriggers = true;
};

/// The world for 3D or 2D shapes, or nullptr when physics is not installed.
PhysicsWorld* WorldFor(bool twoD);

/// An identity for ignore pairs that no later object can share.
inline std::uint64_t IdentityOf(const Object& object) {
    return (static_cast<std::uint64_t>(object.slot()) << 32) | object.generation();
}

}  // namespace detail
}  // namespace tf
