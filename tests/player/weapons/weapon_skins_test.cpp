/*
 * Checks two weapon visuals: the trail a firearm draws along its shot, and the weighted choice of
 * a melee weapon's strike style. The trail is tested on two sprites under a scaled gun, the choice
 * by counting many draws.
 */
#include "player/weapons/weapon_skins.h"

#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tf {
namespace {

class WeaponSkinsTest : public testing::GameTest {};

TEST_F(WeaponSkinsTest, AFirearmTrailSpansTheShotAndFadesAgainFromFullOnEachShot) {
    SceneObject& gun = Make("Gun");
    // The gun's scale of 2 must be made up for: a trail 3 units long in the world needs a local y
    // of 1.5.
    gun.transform().SetLocalScale(glm::vec3(2));
    FirearmSkin& skin = gun.Add<FirearmSkin>();
    SceneObject& trail = SceneObject::Create("Trail", gun.transform());
    trail.transform().SetLocalScale({1, 0.5f, 1});
    auto& first = trail.Add<SpriteRenderer>();
    first.color = Color(1, 0.8f, 0.2f, 0.6f);
    auto& second = SceneObject::Create("Glow", trail.transform()).Add<SpriteRenderer>();
    skin.trail = &trail.transform();
    skin.trailSR1 = &first;
    skin.trailSR2 = &second;
    Step();
    // The full alpha is remembered before the sprite is hidden, since each shot has to start again
    // from it.
    EXPECT_FLOAT_EQ(skin.alpha0, 0.6f);
    EXPECT_FLOAT_EQ(first.color.a, 0) << "hidden until a shot";
    EXPECT_FLOAT_EQ(second.color.g, 0.8f) << "the second sprite takes the first one's tint";
    EXPECT_FLOAT_EQ(second.color.a, 0);

    skin.DrawTrail({0, 0, 0}, {0, 0, 3});
    EXPECT_NEAR(trail.transform().lossyScale().y, 3, 1e-4f) << "a one-unit trail as long as the shot";
    EXPECT_FLOAT_EQ(first.color.a, 0.6f);
    StepSeconds(0.15f);
    EXPECT_LT(first.color.a, 0.6f);
    EXPECT_GT(first.color.a, 0);
    // This shot comes in the middle of the first fade, when alpha is between 0 and 0.6.
    skin.DrawTrail({0, 0, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(first.color.a, 0.6f) << "a second shot restarts the fade";
    EXPECT_FLOAT_EQ(second.color.a, 0.6f);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(first.color.a, 0);
}

TEST_F(WeaponSkinsTest, AMeleeSkinDrawsItsStrikeStylesByWeight) {
    MeleeSkin& skin = Make("Blade").Add<MeleeSkin>();
    // The weights need not add up to 1. Here they sum to 2, so style 2 is due 1.5 / 2 = 0.75 of
    // the draws.
    skin.animationStyles = {{}, {}, {}};
    skin.animationStyles[0].style = 0, skin.animationStyles[0].chance = 0.5f;
    skin.animationStyles[1].style = 1, skin.animationStyles[1].chance = 0;
    skin.animationStyles[2].style = 2, skin.animationStyles[2].chance = 1.5f;
    std::map<int, int> drawn;
    for (int i = 0; i < 800; ++i) ++drawn[skin.GetAnimationNumber()];
    EXPECT_EQ(drawn[1], 0) << "a style without weight never comes";
    // Over 800 draws the share strays by about 0.015, so 0.06 leaves room for chance.
    EXPECT_NEAR(drawn[2] / 800.0, 0.75, 0.06);
}

}  // namespace
}  // namespace tf
