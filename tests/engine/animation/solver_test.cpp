/*
 * Checks two solvers that adjust a pose: AimIK, which bends a chain of bones until a held object
 * points at a target, and RotationConstraint, which copies a source's rotation onto an object. The
 * aim tests share one small body built in SetUp, let Step run the solver and measure the angle
 * that is left. The constraint test builds new objects for its cases and calls Apply itself, so no
 * frame has to pass.
 */
#include "engine/animation/aim_ik.h"
#include "engine/animation/rotation_constraint.h"
#include "engine/animation/test_fields.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// A spine with an arm holding a gun that points forward, and a target off to the right.
class AimTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SceneObject& body = Make("Body");
        spine_ = &SceneObject::Create("Spine", body.transform()).transform();
        spine_->SetLocalPosition({0, 1, 0});
        arm_ = &SceneObject::Create("Arm", *spine_).transform();
        arm_->SetLocalPosition({0.2f, 0.3f, 0});
        gun_ = &SceneObject::Create("Gun", *arm_).transform();
        gun_->SetLocalPosition({0, 0, 0.5f});
        target_ = &Make("Target").transform();
        // The gun ends up at (0.2, 1.3, 0.5), the same height and depth as the target, so the
        // target is straight along +x, 90 degrees from where the gun points.
        target_->SetPosition({3, 1.3f, 0.5f});
        solver_ = &body.Add<AimIK>();
        solver_->SetBones({{spine_, 0.5f}, {arm_, 1}});
        solver_->SetAimTransform(gun_);
        solver_->SetTarget(target_);
    }

    // Worked out from the gun's present position, because bending the chain moves the gun as well
    // as turning it.
    float Miss() const { return Angle(gun_->forward(), target_->position() - gun_->position()); }

    Transform* spine_ = nullptr;
    Transform* arm_ = nullptr;
    Transform* gun_ = nullptr;
    Transform* target_ = nullptr;
    AimIK* solver_ = nullptr;
};

TEST_F(AimTest, TurnsTheChainUntilTheAimedTransformPointsAtTheTarget) {
    ASSERT_GT(Miss(), 60);
    Step();
    EXPECT_LT(Miss(), 0.5f);
    const glm::quat spine = spine_->localRotation();
    // If the solver built on its own last result, the spine would creep further over these ten
    // frames.
    Step(10);
    EXPECT_LT(Miss(), 0.5f);
    EXPECT_LT(QuatAngle(spine_->localRotation(), spine), 0.01f) << "each frame bends from the pose, not the last bend";
    EXPECT_GT(QuatAngle(spine_->localRotation(), glm::quat(1, 0, 0, 0)), 1) << "the spine took its share";

    solver_->SetEnabled(false);
    // There is no Step in between: disabling the solver has to restore the pose at once.
    EXPECT_LT(QuatAngle(spine_->localRotation(), glm::quat(1, 0, 0, 0)), 0.01f) << "switched off, the bend goes";
    EXPECT_LT(QuatAngle(arm_->localRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(AimTest, TurnsNoFurtherThanItsClampAndBlendsByWeight) {
    struct Case {
        const char* what;
        float maxAngle;
        float weight;
        float turned;  // degrees between the gun's new and old forward
    };
    // Taken before the solver has run. The check at the end shows that the target lies well beyond
    // 30 degrees, so the clamp really had something to hold back.
    const float full = Angle(glm::vec3(0, 0, 1), target_->position() - gun_->position());
    const Case cases[] = {
        {"clamped", 30, 1, 30},
        {"off at weight 0", 180, 0, 0},
    };
    // The cases share one solver, so the second also shows that the 30 degree bend of the first is
    // undone. Its clamp of 180 holds nothing back, which leaves the weight alone to keep the gun
    // still.
    for (const Case& c : cases) {
        solver_->SetWeight(c.weight);
        testing::LoadFields(*solver_, {{"maxAngle", std::to_string(c.maxAngle)}});
        Step();
        EXPECT_NEAR(Angle(gun_->forward(), glm::vec3(0, 0, 1)), c.turned, 0.5f) << c.what;
        // An angle between two directions has no sign, so x tells which way the gun went. At
        // weight 0 it has no side to be on.
        if (c.turned > 0) {
            EXPECT_GT(gun_->forward().x, 0) << c.what << ": toward the target";
        }
    }
    EXPECT_GT(full, 60);
}

using RotationConstraintTest = testing::AppTest;

TEST_F(RotationConstraintTest, HoldsTheSourcesRotationOnTheAxesItAffects) {
    struct Case {
        const char* what;
        glm::vec3 parent;  // Euler degrees
        glm::vec3 source;
        float weight;
        bool affectX;
        glm::vec3 expectedWorld;
    };
    // Expected values are in world space. In the first case the player's yaw of 90 has to be
    // cancelled by a local yaw of -90, and in the last a weight of 0.5 takes 90 to 45.
    const Case cases[] = {
        {"ignores the parent's turn", {0, 90, 0}, {0, 0, 0}, 1, true, {0, 0, 0}},
        {"follows the source", {0, 0, 0}, {20, 60, 0}, 1, true, {20, 60, 0}},
        {"axes it leaves alone rest", {0, 0, 0}, {20, 60, 0}, 1, false, {0, 60, 0}},
        {"half weight, half way from rest", {0, 0, 0}, {0, 90, 0}, 0.5f, true, {0, 45, 0}},
    };
    for (const Case& c : cases) {
        SceneObject& player = Make("Player");
        player.transform().SetEulerAngles(c.parent);
        SceneObject& anchor = Make("Anchor");
        anchor.transform().SetEulerAngles(c.source);
        SceneObject& prop = SceneObject::Create("Prop", player.transform());
        RotationConstraint& constraint = prop.Add<RotationConstraint>();
        constraint.AddSource(anchor.transform());
        constraint.SetWeight(c.weight);
        testing::LoadFields(constraint, {{"affectX", c.affectX ? "true" : "false"}});
        constraint.SetConstraintActive(true);
        constraint.Apply();
        EXPECT_LT(QuatAngle(prop.transform().rotation(), Euler(c.expectedWorld)), 0.05f) << c.what;
        constraint.SetConstraintActive(false);
        // A small rotation unlike the expected results, so an Apply that still wrote while
        // inactive would be noticed.
        prop.transform().SetLocalRotation(Euler(1, 2, 3));
        constraint.Apply();
        EXPECT_LT(QuatAngle(prop.transform().localRotation(), Euler(1, 2, 3)), 0.01f) << c.what << ": inactive";
    }
}

}  // namespace
}  // namespace tf
