/*
 * Checks rigid body physics in 3D and 2D: ray and overlap queries, contact and trigger hooks,
 * joints, forces and layers. Queries answer from the transforms as they stand, while contacts and
 * motion need Step() or StepSeconds() to run frames. Frames last 1/60 second and physics steps
 * 0.02, so some frames run no physics step; tests that wait for a hook therefore step a few
 * frames. ContactProbe turns the hooks into counters that the tests compare.
 */
#include "engine/physics/physics.h"
#include "engine/core/math.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/rigidbody.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tf {
namespace {

/// Counts the contact hooks it receives, and keeps the last collision's numbers.
class ContactProbe : public Component {
public:
    // Solid contacts and trigger contacts are counted apart, so a test can tell which kind of hook
    // was called.
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    int enters2D = 0, exits2D = 0, triggerEnters2D = 0;
    std::vector<std::string> entered;  // names of the colliders that entered a trigger
    // Both enter and stay overwrite these, so they describe the latest step in contact; an exit
    // leaves them as they were.
    glm::vec3 lastNormal{0}, lastPoint{0}, lastImpulse{0};
    // The strength at the first contact point alone, while lastImpulse is the vector for the whole
    // collision.
    float lastPointImpulse = 0;
    std::size_t lastContactCount = 0;
    glm::vec2 lastNormal2D{0};
    float lastImpulse2D = 0;

protected:
    void OnCollisionEnter(const Collision& collision) override {
        ++enters;
        Keep(collision);
    }
    void OnCollisionStay(const Collision& collision) override {
        ++stays;
        Keep(collision);
    }
    void OnCollisionExit(const Collision&) override { ++exits; }
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        entered.push_back(other.object().name());
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
    // The flat values are kept on enter alone, so lastImpulse2D is the blow of the landing and not
    // the resting load.
    void OnCollisionEnter2D(const Collision2D& collision) override {
        ++enters2D;
        if (collision.contactCount() > 0) {
            lastNormal2D = collision.GetContact(0).normal;
            lastImpulse2D = collision.GetContact(0).normalImpulse;
        }
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits2D; }
    void OnTriggerEnter2D(Collider2D&) override { ++triggerEnters2D; }

private:
    // The count and the total impulse are taken from every collision, but the point's values need
    // at least one contact; without one, the earlier values stay.
    void Keep(const Collision& collision) {
        lastContactCount = collision.contactCount();
        lastImpulse = collision.impulse;
        if (collision.contactCount() > 0) {
            lastNormal = collision.GetContact(0).normal;
            lastPoint = collision.GetContact(0).point;
            lastPointImpulse = collision.GetContact(0).impulse;
        }
    }
};

class PhysicsTest : public testing::AppTest {
protected:
    // Makes a box with no Rigidbody, so it stays where it is put unless a test moves it or adds a
    // body. The position is the box's centre.
    BoxCollider& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0) {
        SceneObject& object = Make(name);
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        BoxCollider& box = object.Add<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // Makes a dynamic sphere and returns its body; the collider is reached through the body's
    // object.
    Rigidbody& Ball(const std::string& name, glm::vec3 position, float radius = 0.25f) {
        SceneObject& object = Make(name);
        object.transform().SetPosition(position);
        Rigidbody& body = object.Add<Rigidbody>();
        object.Add<SphereCollider>().SetRadius(radius);
        return body;
    }
    // The floor is 1 thick and centred at y = -0.5, so its top face is y = 0 and a resting ball's
    // centre sits at its radius.
    SceneObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}).object(); }
};

TEST_F(PhysicsTest, RaycastFindsTheNearestWallWithItsPointNormalAndDistance) {
    // The farther wall is made first, so a query that answered in order of creation would name the
    // wrong one.
    Box("Far", {0, 1, 6}, {4, 2, 0.3f});
    Box("Near", {0, 1, 3}, {4, 2, 0.3f});
    SceneObject& turned = Box("Turned", {5, 1, 0}, {2, 2, 2}).object();
    turned.transform().SetEulerAngles({0, 45, 0});

    RaycastHit hit;
    // The direction has length 2, yet the distance must come out in world units: the wall's face
    // is at 3 - 0.15 = 2.85.
    ASSERT_TRUE(Physics::Raycast({0, 0.25f, 0}, {0, 0, 2}, hit, 100));
    EXPECT_EQ(hit.collider->object().name(), "Near");
    EXPECT_NEAR(hit.distance, 2.85f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 2.85f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-5f);

    // A box turned by 45 degrees shows its edge: the face normal leans back toward the ray.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.collider->object().name(), "Turned");
    // Seen along its diagonal, the 2 by 2 box reaches sqrt(2) from its centre toward the ray.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-4f);
    // The ray meets the edge itself, where either of two faces may answer. Their normals differ in
    // the sign of z, hence the absolute value.
    EXPECT_NEAR(std::abs(hit.normal.z), std::sqrt(0.5f), 1e-4f);
    EXPECT_LT(hit.normal.x, 0);

    // This overload takes no hit and the length comes third; 2.8 ends just short of the face at
    // 2.85.
    EXPECT_FALSE(Physics::Raycast({0, 0.25f, 0}, {0, 0, 1}, 2.8f)) << "the wall lies beyond the ray's length";
    EXPECT_FALSE(Physics::Raycast({0, 0.25f, 0}, {0, 0, -1}, 100));
    EXPECT_FALSE(Physics::Raycast({0, 0.25f, 0}, {0, 0, 0}, 100)) << "no direction, no ray";
}

TEST_F(PhysicsTest, RaycastSkipsWhatItStartsInsideAndSeesTransformsMovedThisFrame) {
    Box("Around", {0, 0, 0}, {2, 2, 2});
    BoxCollider& wall = Box("Wall", {0, 0, 5}, {2, 2, 0.3f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &wall) << "the box around the origin does not count";

    // Moved by script with no physics step since: queries already see it there.
    wall.transform().SetPosition({0, 0, 8});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.85f, 1e-4f);
    Rigidbody& ball = Ball("Ball", {0, 0, 3});
    ball.SetUseGravity(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->object().name(), "Ball") << "a body added this frame is seen at once";
    // At z = 20 the ball is behind the wall at 8, so the wall is the nearest hit again. If the
    // query still used the ball's old place at z = 3, the ball would be found.
    ball.transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &wall) << "a body moved by script this frame is seen where it is now";
}

TEST_F(PhysicsTest, QueriesRespectLayerMasksAndTriggerSettings) {
    constexpr int kWalls = 8, kGlass = 9;
    Layers::SetName(kWalls, "Walls");
    Layers::SetName(kGlass, "Glass");
    // Along the ray stand Hidden at z = 1, Glass at 2, the trigger Zone at 3 and Wall at 4. Each
    // case below expects the first one that its mask and trigger setting let through.
    Box("Glass", {0, 0, 2}, {2, 2, 0.1f}, kGlass);
    Box("Wall", {0, 0, 4}, {2, 2, 0.1f}, kWalls);
    Box("Hidden", {0, 0, 1}, {2, 2, 0.1f}, kIgnoreRaycastLayer);
    Box("Zone", {0, 0, 3}, {2, 2, 0.1f}, kWalls).SetIsTrigger(true);

    // One query and the name it should find; a null name means the ray must hit nothing.
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
    };
    const Case cases[] = {
        {kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Glass"},
        {LayerMask::GetMask({"Walls"}), QueryTriggerInteraction::UseGlobal, "Zone"},
        {LayerMask::GetMask({"Walls"}), QueryTriggerInteraction::Ignore, "Wall"},
        {kAllLayers, QueryTriggerInteraction::UseGlobal, "Hidden"},
        {0, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(found) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(found) << "mask " << c.mask;
        EXPECT_EQ(hit.collider->object().name(), c.expected) << "mask " << c.mask;
    }
    // The next call leaves out the trigger argument and so follows this global switch: the Walls
    // mask now passes through Zone and reaches Wall.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10, LayerMask::GetMask({"Walls"})));
    EXPECT_EQ(hit.collider->object().name(), "Wall");
}

TEST_F(PhysicsTest, RaycastAllAndOverlapSphereFindEveryCollider) {
    // A is made before B but stands behind it, which tells order by distance from order of
    // creation.
    Box("A", {0, 0, 4}, {1, 1, 0.2f});
    Box("B", {0, 0, 2}, {1, 1, 0.2f});
    SceneObject& ballObject = Make("C");
    ballObject.transform().SetPosition({0, 0, 6});
    ballObject.Add<SphereCollider>().SetRadius(0.5f);
    SceneObject& capsuleObject = Make("D");
    capsuleObject.transform().SetPosition({3, 0, 0});
    CapsuleCollider& capsule = capsuleObject.Add<CapsuleCollider>();
    capsule.SetDirection(CapsuleCollider::Direction::Z);
    // The height includes the round ends, so the capsule reaches 1.5 from its centre along z.
    capsule.SetHeight(3);
    capsule.SetRadius(0.5f);

    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->object().name(), "B");
    EXPECT_EQ(hits[1].collider->object().name(), "A");
    EXPECT_EQ(hits[2].collider->object().name(), "C");
    // The ball's near side is at 6 - 0.5.
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);

    RaycastHit side;
    ASSERT_TRUE(Physics::Raycast({3, 0, -5}, {0, 0, 1}, side));
    EXPECT_NEAR(side.distance, 3.5f, 1e-4f) << "the round end of the capsule, 1.5 from its centre";

    std::vector<std::string> names;
    // The faces of A and B that look toward the centre are both 0.9 away (3.9 - 3 and 3 - 2.1). A
    // radius of 1.05 reaches both and 0.85 reaches neither, while C begins 2.5 away.
    for (Collider* collider : Physics::OverlapSphere({0, 0, 3}, 1.05f)) names.push_back(collider->object().name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.85f).empty());
    Collider* buffer[1];
    // The capsule's inner segment ends at (3, 0, 1), 0.8 from the centre; less the radius of 0.5
    // that leaves a gap of 0.3, which 0.31 just closes. The return value is the number of entries
    // written to the buffer.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.2f, 0, 1}, 0.31f, buffer), 1);
    EXPECT_EQ(buffer[0], &capsule);
}

TEST_F(PhysicsTest, ContactsArriveOncePerPairPerStepWithPointNormalAndImpulse) {
    Floor();
    // The collider sits on a child: the body's object hears of contacts too.
    SceneObject& ball = Make("Ball");
    ball.transform().SetPosition({0, 1, 0});
    Rigidbody& body = ball.Add<Rigidbody>();
    SceneObject& shell = SceneObject::Create("Shell", ball.transform());
    shell.Add<SphereCollider>().SetRadius(0.25f);
    ContactProbe& onBody = ball.Add<ContactProbe>();
    ContactProbe& onShell = shell.Add<ContactProbe>();

    // The ball falls 0.75, which takes about 0.4 seconds. The rest of the time is some 55 physics
    // steps in contact, well over the 30 stays asked for.
    StepSeconds(1.5f);
    EXPECT_EQ(onBody.enters, 1);
    EXPECT_EQ(onShell.enters, 1);
    EXPECT_GT(onBody.stays, 30);
    EXPECT_EQ(onShell.stays, onBody.stays) << "one call per pair and step on each object";
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(onBody.lastNormal.y, 1, 1e-3f) << "out of the floor, toward the ball";
    EXPECT_NEAR(onBody.lastPoint.y, 0, 0.02f);
    EXPECT_GT(onBody.lastPointImpulse, 0);
    // With mass 1, holding the ball against gravity for one step of 0.02 seconds takes an impulse
    // of 9.81 * 0.02, about 0.196.
    EXPECT_NEAR(onBody.lastImpulse.y, 9.81f * 0.02f, 0.05f) << "resting: the impulse carries its weight";

    // Made kinematic first, the ball stays at y = 3 instead of falling back. Three frames are 0.05
    // seconds, enough for a physics step to notice that the contact is gone.
    body.SetIsKinematic(true);
    ball.transform().SetPosition({0, 3, 0});
    Step(3);
    EXPECT_EQ(onBody.exits, 1);
    EXPECT_EQ(onShell.exits, 1);
}

TEST_F(PhysicsTest, DisabledColliderEndsItsContacts) {
    Floor();
    // The ball starts 0.05 above the floor, so it has landed long before the half second is over.
    Rigidbody& ball = Ball("Ball", {0, 0.3f, 0});
    ContactProbe& probe = ball.object().Add<ContactProbe>();
    StepSeconds(0.5f);
    ASSERT_EQ(probe.enters, 1);
    // Nothing moves here: switching the collider off must be enough to end the contact and send
    // the exit.
    ball.object().Get<SphereCollider>()->SetEnabled(false);
    Step(2);
    EXPECT_EQ(probe.exits, 1);
}

TEST_F(PhysicsTest, LayerMatrixKeepsIgnoredLayersApart) {
    constexpr int kBones = 9;
    Physics::IgnoreLayerCollision(0, kBones);
    Floor();
    Rigidbody& ball = Ball("Ball", {0, 1, 0});
    ball.object().SetLayer(kBones);
    StepSeconds(1);
    // On the floor the ball would rest at y = 0.25; a second of free fall takes it far below.
    EXPECT_LT(ball.transform().position().y, -0.5f) << "it fell through the floor";
    // Passing false turns collisions between the two layers back on.
    Physics::IgnoreLayerCollision(0, kBones, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, kBones));
}

TEST_F(PhysicsTest, TriggerMovedByItsTransformReportsAThinWall) {
    Box("Wall", {0, 0, 5}, {4, 2, 0.3f});
    SceneObject& bullet = Make("Bullet");
    // The bullet has a trigger collider and no Rigidbody; moving its transform is all that drives
    // it.
    SphereCollider& shape = bullet.Add<SphereCollider>();
    shape.SetRadius(0.05f);
    shape.SetIsTrigger(true);
    ContactProbe& probe = bullet.Add<ContactProbe>();
    // This frame lets physics see the bullet at its start before it begins to jump.
    Step();
    for (int frame = 0; frame < 10 && probe.triggerEnters == 0; ++frame) {
        // The wall fills z 4.85..5.15 and the bullet goes from 4.5 to 5.4, so at no frame do the
        // two overlap. The hook can come only from looking at the path between the two places.
        bullet.transform().Translate({0, 0, 0.9f}, Space::World);  // 54 units a second
        Step();
    }
    ASSERT_EQ(probe.triggerEnters, 1);
    EXPECT_EQ(probe.entered.front(), "Wall");
    EXPECT_GT(bullet.transform().position().z, 5.2f) << "it jumped past the wall between two steps";
    Step(3);
    // The exit follows as well, although the bullet was never at rest inside the wall.
    EXPECT_EQ(probe.triggerExits, 1);
}

TEST_F(PhysicsTest, StaticTriggerReportsBodiesAndIgnoredPairsStayQuiet) {
    Floor();
    Box("Zone", {0, 1, 0}, {2, 2, 2}).SetIsTrigger(true);
    Rigidbody& ball = Ball("Ball", {0, 3, 0});
    ContactProbe& probe = ball.object().Add<ContactProbe>();
    Rigidbody& other = Ball("Other", {3, 0.25f, 0});
    // Root object 1 is Zone, the second object made. Making another object before it would
    // silently pick a different pair.
    Physics::IgnoreCollision(*other.object().Get<SphereCollider>(), *scene().GetRootObjects()[1]->Get<BoxCollider>());
    other.transform().SetPosition({0, 1, 0});
    // Kinematic and placed at the centre of Zone, this ball overlaps it the whole time, so a count
    // of zero can come only from the ignored pair.
    other.SetIsKinematic(true);
    ContactProbe& ignored = other.object().Add<ContactProbe>();
    StepSeconds(1);
    EXPECT_EQ(probe.triggerEnters, 1);
    EXPECT_EQ(probe.entered, (std::vector<std::string>{"Zone"}));
    // The ball's underside reaches Zone's top after falling 0.75, about 0.4 seconds, which leaves
    // some 30 steps inside.
    EXPECT_GT(probe.triggerStays, 10);
    EXPECT_EQ(ignored.triggerEnters, 0);
}

/// Three capsule bones joined by cone-twist joints, fast and small: the body a guard leaves.
std::vector<Rigidbody*> MakeRagdoll(SceneObject& root, glm::vec3 at) {
    std::vector<Rigidbody*> bones;
    Transform* parent = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Each bone is a child of the one before, and the vector runs from the lowest bone to the
        // highest.
        SceneObject& bone = parent ? SceneObject::Create("Bone" + std::to_string(i), *parent)
                                   : SceneObject::Create("Bone0", root.transform());
        bone.transform().SetPosition(at + glm::vec3(0, 0.45f * static_cast<float>(i), 0));
        Rigidbody& body = bone.Add<Rigidbody>();
        // At the 45 units a second used below, a bone covers 0.9 in one physics step, three times
        // the thickness of the wall.
        body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        CapsuleCollider& capsule = bone.Add<CapsuleCollider>();
        capsule.SetRadius(0.1f);
        capsule.SetHeight(0.4f);
        // The centre is raised by half the height, so the capsule fills 0..0.4 above the bone's
        // origin. With origins 0.45 apart, neighbouring bones keep a gap of 0.05.
        capsule.SetCenter({0, 0.2f, 0});
        if (parent) {
            CharacterJoint& joint = bone.Add<CharacterJoint>();
            // The joint sits on the upper bone and ties it to the one below; the first bone has no
            // parent and so gets no joint.
            joint.connectedBody = Ref<Rigidbody>(parent->object().Get<Rigidbody>());
            joint.axis = {0, 1, 0};
            joint.swingAxis = {1, 0, 0};
        }
        bones.push_back(&body);
        parent = &bone.transform();
    }
    return bones;
}

TEST_F(PhysicsTest, ThrownRagdollAndFastTriggerStopAtAThinWall) {
    Floor();
    Box("Wall", {0, 1, 4}, {30, 2, 0.3f});
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The twenty attempts sweep from -40 to 36 degrees in steps of 4, so the wall is met head
        // on as well as at a slant.
        const float angle = glm::radians(-40.0f + 4.0f * static_cast<float>(attempt));
        const glm::vec3 direction(std::sin(angle), 0, std::cos(angle));
        SceneObject& root = Make("Ragdoll");
        std::vector<Rigidbody*> bones = MakeRagdoll(root, {0, 0.4f, 0});
        for (Rigidbody* bone : bones) bone->SetVelocity(direction * 45.0f + glm::vec3(0, 2, 0));

        SceneObject& bullet = Make("Bullet");
        // The bullet starts above the bones, whose top is at 0.4 + 0.9 + 0.4 = 1.7, and still
        // below the wall's top at 2.
        bullet.transform().SetPosition({0, 1.9f, 0});
        SphereCollider& shape = bullet.Add<SphereCollider>();
        shape.SetRadius(0.05f);
        shape.SetIsTrigger(true);
        ContactProbe& probe = bullet.Add<ContactProbe>();

        for (int frame = 0; frame < 60; ++frame) {
            // The bullet flies at the ragdoll's speed, 0.75 * 60 = 45, and halts once it has
            // entered something, which must be the wall.
            if (probe.triggerEnters == 0) bullet.transform().Translate(direction * 0.75f, Space::World);
            Step();
        }
        // The wall's centre plane is z = 4, so a bone past it has gone through.
        for (Rigidbody* bone : bones)
            EXPECT_LT(bone->transform().position().z, 4.0f)
                << "attempt " << attempt << " bone " << bone->object().name();
        ASSERT_FALSE(probe.entered.empty()) << "attempt " << attempt;
        EXPECT_EQ(probe.entered.front(), "Wall") << "attempt " << attempt;
        SceneObject::Destroy(root);
        SceneObject::Destroy(bullet);
        // A frame runs after the old objects are destroyed and before the next attempt starts in
        // the same place.
        Step();
    }
}

TEST_F(PhysicsTest, JointsHoldAHangingChain) {
    SceneObject& root = Make("Chain");
    std::vector<Rigidbody*> bones = MakeRagdoll(root, {0, 2, 0});
    // The top bone hangs from the world at its upper end.
    CharacterJoint& hook = bones.back()->object().Add<CharacterJoint>();
    // The anchor is in the bone's own space, at the top of its capsule. No connected body is set,
    // which is what ties this joint to the world.
    hook.anchor = {0, 0.4f, 0};
    for (Rigidbody* bone : bones) bone->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
    // A sideways push on the lowest bone makes the chain swing, so the joints are tested under
    // load.
    bones.front()->SetVelocity({3, 0, 0});
    StepSeconds(2);
    const glm::vec3 top = bones[2]->transform().TransformPoint({0, 0.4f, 0});
    // The hook's point in the world is the chain's base at 2, two spacings of 0.45 and the
    // capsule's 0.4: 3.3.
    EXPECT_NEAR(glm::distance(top, glm::vec3(0, 3.3f, 0)), 0, 0.05f);
    for (int i = 0; i + 1 < 3; ++i) {
        // Each bone's upper end stays at the lower end of the next.
        const glm::vec3 end = bones[static_cast<std::size_t>(i)]->transform().TransformPoint({0, 0.45f, 0});
        const glm::vec3 start = bones[static_cast<std::size_t>(i) + 1]->transform().position();
        EXPECT_LT(glm::distance(end, start), 0.05f) << "joint " << i;
    }
    EXPECT_LT(bones.front()->transform().position().y, 2.0f) << "the chain hangs down";
}

TEST_F(PhysicsTest, KinematicBodyMovedByScriptPushesDynamicOnes) {
    Floor();
    SceneObject& pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1}).object();
    Rigidbody& pushing = pusher.Add<Rigidbody>();
    pushing.SetIsKinematic(true);
    Rigidbody& crate = Ball("Crate", {0, 0.25f, 0});
    // A few frames at rest come first, so that the push starts from a settled scene.
    Step(5);
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty frames of 0.05 carry the pusher from x = -2 to 1. Its front face ends at 1.5, so
        // the crate must have been driven past 1.
        pusher.transform().Translate({0.05f, 0, 0}, Space::World);
        Step();
    }
    EXPECT_GT(crate.transform().position().x, 1.0f);
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f) << "the kinematic body goes exactly where it is put";
}

TEST_F(PhysicsTest, ForcesVelocitiesAndInterpolation) {
    Rigidbody& ball = Ball("Ball", {0, 0, 0});
    ball.SetUseGravity(false);
    ball.SetInterpolation(RigidbodyInterpolation::Interpolate);
    ball.AddForce({2, 0, 0}, ForceMode::Impulse);  // mass 1: 2 units a second
    // The impulse changes the velocity at once, before any step has run.
    EXPECT_NEAR(ball.velocity().x, 2, 1e-5f);
    // Thirty frames are half a second, so at 2 units a second the ball should have gone 1 unit.
    Step(30);
    EXPECT_NEAR(ball.transform().position().x, 2.0f * 0.5f, 0.03f);
    // Drawing lags the simulation by up to one step and never runs ahead of it.
    const Pose pose = ball.RenderPose();
    EXPECT_LE(pose.position.x, ball.transform().position().x + 1e-5f);
    // One physics step at this speed covers 2 * 0.02 = 0.04, which is the most the drawn pose may
    // lag behind.
    EXPECT_GT(pose.position.x, ball.transform().position().x - 2 * 0.02f - 1e-5f);
    // The ball is still moving along x when the axis is frozen; the constraint alone has to hold
    // it in place.
    ball.SetConstraints(RigidbodyConstraints::FreezePositionX);
    const float x = ball.transform().position().x;
    Step(10);
    EXPECT_NEAR(ball.transform().position().x, x, 1e-5f);
}

TEST_F(PhysicsTest, FlatShapesCollideTriggerAndAnswerRays) {
    SceneObject& ground = Make("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider2D>().SetSize({20, 1});
    SceneObject& crate = Make("Crate");
    crate.transform().SetPosition({0, 2, 5});  // z plays no part in the flat world
    Rigidbody2D& body = crate.Add<Rigidbody2D>();
    crate.Add<BoxCollider2D>().SetSize({0.5f, 0.5f});
    ContactProbe& probe = crate.Add<ContactProbe>();
    SceneObject& zone = Make("Zone");
    zone.transform().SetPosition({0, 1, 0});
    CircleCollider2D& circle = zone.Add<CircleCollider2D>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);

    // On its way down the crate passes through the trigger circle at y = 1 and then lands on the
    // ground, so both kinds of hook are called.
    StepSeconds(1.5f);
    EXPECT_EQ(probe.triggerEnters2D, 1);
    EXPECT_EQ(probe.enters2D, 1);
    EXPECT_NEAR(probe.lastNormal2D.y, 1, 1e-3f);
    EXPECT_GT(probe.lastImpulse2D, 0);
    EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.03f);
    EXPECT_FLOAT_EQ(crate.transform().position().z, 5) << "the body keeps its depth";
    EXPECT_NEAR(body.velocity().y, 0, 0.05f);

    const RaycastHit2D hit = Physics2D::Raycast({-5, 0.25f}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->object().name(), "Crate");
    // The crate's left side is at x = -0.25, and the ray starts at -5.
    EXPECT_NEAR(hit.distance, 4.75f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    // Straight down from y = 5 lie the crate, the trigger circle and the ground, so triggers count
    // as hits here too.
    EXPECT_EQ(Physics2D::RaycastAll({0, 5}, {0, -1}, 10).size(), 3u);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}, 10)) << "it starts inside the ground";

    // As in the 3D test, a kinematic body stays where it is put, so the contact with the ground
    // ends and stays ended.
    body.SetIsKinematic(true);
    crate.transform().SetPosition({0, 3, 5});
    Step(3);
    EXPECT_EQ(probe.exits2D, 1);
}

TEST_F(PhysicsTest, LayerMasksReadNamesFromContent) {
    Layers::SetName(8, "Walls");
    Layers::SetName(9, "Glass");
    EXPECT_EQ(LayerMask::NameToLayer("Glass"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    // An unknown name adds no bit to the mask: the result is 256 | 512 = 768, even though
    // NameToLayer answers -1 for it.
    EXPECT_EQ(LayerMask::GetMask({"Walls", "Glass", "Nothing"}), (1 << 8) | (1 << 9));
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
}

}  // namespace
}  // namespace tf
