/*
 * Follows a projectile from launch to removal: its flight time, its straight flight, its stop at a
 * wall and its end when it hits nothing. MakeBullet builds a trigger sphere with two child
 * renderers, the body and the flash, which swap over on contact. A SingletonTimer is made before
 * the bullets, and the tests then count frames at 60 a second.
 */
#include "enemies/guns/bullet_projectile.h"

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "framework/timers/singleton_timer.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tf {
namespace {

class BulletProjectileTest : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Make("Timers").Add<SingletonTimer>();
    }
    BulletProjectile& MakeBullet(glm::vec3 at) {
        SceneObject& object = Make("Bullet");
        object.transform().SetPosition(at);
        object.Add<SphereCollider>().SetIsTrigger(true);
        BulletProjectile& bullet = object.Add<BulletProjectile>();
        SceneObject& body = Make("Body");
        body.transform().SetParent(&object.transform(), false);
        bullet.visual1 = Ref<MeshRenderer>(&body.Add<MeshRenderer>());
        SceneObject& flash = Make("Flash");
        flash.transform().SetParent(&object.transform(), false);
        bullet.visual2 = Ref<MeshRenderer>(&flash.Add<MeshRenderer>());
        return bullet;
    }
};

TEST_F(BulletProjectileTest, FlightTimeIsDistanceOverSpeedAndEndlessWithoutSpeed) {
    BulletProjectile& bullet = MakeBullet({0, 1, 0});
    bullet.speed = 4;
    // The target comes first and the starting point second. The distance is 10 - 2 = 8, which
    // takes 2 s at speed 4.
    const ProjectileInfo info{{0, 1, 10}, {0, 1, 2}, {}};
    EXPECT_FLOAT_EQ(bullet.GetFlyTime(info), 2);
    bullet.speed = 0;
    EXPECT_TRUE(std::isinf(bullet.GetFlyTime(info)));
}

TEST_F(BulletProjectileTest, ALaunchedBulletFacesItsTargetFliesStraightAndStopsAtAWall) {
    SceneObject& wall = Make("Wall");
    wall.transform().SetPosition({8, 1, 0});
    wall.Add<BoxCollider>();
    BulletProjectile& bullet = MakeBullet({0, 1, 0});
    bullet.Launch({{10, 1, 0}, {0, 1, 0}, {}});
    EXPECT_NEAR(bullet.transform().forward().x, 1, 1e-5f);
    Step(30);  // half a second at 10 units a second
    EXPECT_NEAR(bullet.transform().position().x, 5, 0.2f);
    EXPECT_TRUE(bullet.enabled());

    int frames = 0;
    // The frame limit ends the loop even if the contact never comes, and the check below then
    // reports it.
    while (bullet.enabled() && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(bullet.enabled()) << "the contact stops it";
    const float stopped = bullet.transform().position().x;
    // The unit box centred at x 8 has its face at 7.5, and the sphere's radius of 0.5 leaves its
    // centre at 7.
    EXPECT_NEAR(stopped, 7, 0.2f) << "its own radius from the wall's face";
    EXPECT_FALSE(bullet.visual1->enabled());
    EXPECT_TRUE(bullet.visual2->enabled()) << "the flash shows for a moment";
    Step(10);
    EXPECT_FALSE(bullet.visual2->enabled());
    EXPECT_FLOAT_EQ(bullet.transform().position().x, stopped);
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, when
    // the plain reference `bullet` must no longer be used.
    Ref<SceneObject> kept(&bullet.object());
    StepSeconds(3);
    EXPECT_FALSE(kept) << "gone three seconds after the contact";
}

TEST_F(BulletProjectileTest, ABulletThatMeetsNothingIsGoneAfterTenSeconds) {
    BulletProjectile& bullet = MakeBullet({0, 1, 0});
    bullet.Launch({{0, 1, 5}, {0, 1, 0}, {}});
    Ref<SceneObject> kept(&bullet.object());
    // The two waits add up to 9.9 and 10.1 s, which puts the removal between them.
    StepSeconds(9.9f);
    EXPECT_TRUE(kept);
    StepSeconds(0.2f);
    EXPECT_FALSE(kept);
}

}  // namespace
}  // namespace tf
