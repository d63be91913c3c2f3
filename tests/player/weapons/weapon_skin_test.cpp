/*
 * Checks how a weapon's visual is placed in a hand, hidden and grown back, and thrown away. SetUp
 * makes a hand and a weapon as separate objects and gives the skin a local pose, which the tests
 * then look for on the weapon's transform.
 */
#include "player/weapons/weapon_skin.h"

#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"
#include "weapon_doubles.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class WeaponSkinTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        hand = &Make("Hand");
        hand->transform().SetPosition({1, 1, 1});
        weapon = &Make("Weapon");
        skin = &weapon->Add<testing::RecordingSkin>();
        skin->localPos = {0.1f, 0.2f, 0.3f};
        skin->localAng = {10, 20, 30};
        skin->localScale = {2, 2, 2};
        Step();
    }

    SceneObject* hand = nullptr;
    SceneObject* weapon = nullptr;
    testing::RecordingSkin* skin = nullptr;
};

TEST_F(WeaponSkinTest, SetToRootPlacesTheWeaponOnTheBoneAndReplacesOnlyANonZeroXAngle) {
    struct Case {
        float rotationX;
        glm::vec3 angles;
    };
    // A rotationX of 0 means keep the skin's own angle, so x stays 10; -40 and 15 take its place,
    // while y and z stay 20 and 30.
    for (const Case& c : {Case{0, {10, 20, 30}}, Case{-40, {-40, 20, 30}}, Case{15, {15, 20, 30}}}) {
        skin->SetToRoot(hand->transform(), c.rotationX);
        Transform& t = weapon->transform();
        EXPECT_EQ(t.parent(), &hand->transform());
        EXPECT_EQ(t.localPosition(), skin->localPos);
        EXPECT_EQ(t.localScale(), skin->localScale);
        const glm::quat expected = Euler(c.angles);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), expected)), 1, 1e-5f) << "rotationX " << c.rotationX;
    }
}

TEST_F(WeaponSkinTest, GrowScaleHidesTheWeaponForTheDelayThenGrowsBackWithAnOvershoot) {
    skin->GrowScale(0.15f, 0.15f);
    EXPECT_EQ(weapon->transform().localScale(), glm::vec3(0));
    // Just short of the 0.15 second delay.
    StepSeconds(0.14f);
    EXPECT_EQ(weapon->transform().localScale(), glm::vec3(0)) << "still waiting";
    float peak = 0;
    // The peak is gathered frame by frame, because the scale passes 2 for a moment only and then
    // settles back on it.
    for (int i = 0; i < 12; ++i) {
        Step();
        peak = std::max(peak, weapon->transform().localScale().x);
    }
    EXPECT_GT(peak, 2.0f) << "the elastic ease overshoots";
    StepSeconds(0.2f);
    EXPECT_NEAR(weapon->transform().localScale().x, 2, 1e-4f);
}

TEST_F(WeaponSkinTest, AThrownWeaponFallsFreeWithItsPush) {
    Rigidbody& body = weapon->Add<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    weapon->transform().SetParent(&hand->transform(), true);  // held still, so the body carries no speed of its own
    Step();
    skin->ThrowOutWeapon({1, 0, 0});
    EXPECT_EQ(weapon->transform().parent(), nullptr);
    EXPECT_FALSE(body.isKinematic());
    // Speed times mass is the push itself, so the expected 6 and 0.7 hold for a body of any mass.
    // It is read before a step, so gravity has had no time to change it.
    const glm::vec3 v = body.velocity() * body.mass();
    EXPECT_NEAR(v.x, 6, 1e-3f);
    EXPECT_NEAR(v.y, 0.7f, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
}

}  // namespace
}  // namespace tf
