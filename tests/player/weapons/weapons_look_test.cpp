/*
 * Runs the agent at a guard with one catalogue weapon at a time and checks that an attack starts
 * and the guard dies. Each parameter is a weapon id: SetUp loads the range, the test looks the
 * weapon up and applies it to the character, then writes the stick and speed variables before each
 * frame.
 */
#include "app/game.h"
#include "enemies/damage/damageable2.h"
#include "engine/content/asset.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "framework/variables/variables.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_weapon.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace tf {
namespace {

/// The developer range, drawn with each weapon in the agent's hand while it runs at a guard and
/// fires. With TF_TEST_SHOTS set, the frames are kept for a person to look at.
class WeaponsLook : public testing::RenderTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        size_ = {540, 960};
        RenderTest::SetUp();
        app::RegisterSubsystems();
        Scenes::Load("dev_guns_range");
        Step(2);
    }
};

TEST_P(WeaponsLook, InTheHandAndFiring) {
    auto& catalogue = Assets::Load<ItemsCollection>("items/catalogue");
    PlayerWeapon* weapon = catalogue.GetWeaponById(GetParam());
    ASSERT_NE(weapon, nullptr);
    CharacterCustomization::instance()->Apply(*weapon, true);
    auto& stick = Assets::Load<Vector2Variable>("variables/player/stick");
    auto& speed = Assets::Load<FloatVariable>("variables/player/speed");
    Damageable2* guard = Search::Find("Guard")->Get<Damageable2>();
    const bool shots = std::getenv("TF_TEST_SHOTS") != nullptr;
    Step();
    if (shots) Draw();  // in the hand, before the run
    // The frame on which the first attack was seen, or -1 while there has been none.
    int firing = -1;
    // The run has 240 frames at most, and ends 50 frames after the first attack starts. An attack
    // seen on frame 60 leaves frames 60 to 109 for the hit to land and kill.
    for (int frame = 0; frame < 240 && (firing < 0 || frame - firing < 50); ++frame) {
        stick.SetValue({0, 1});
        speed.SetValue(0.6f);
        // A timer close to zero is taken as an attack that has just begun; later attacks do not
        // move the mark.
        if (firing < 0 && GameConnector::PlayerAttacker()->attackTimer < 0.05f) firing = frame;
        if (shots && firing >= 0 && (frame - firing) % 5 == 0)
            Draw();
        else
            Step();
    }
    EXPECT_GE(firing, 0) << "an attack started";
    EXPECT_TRUE(guard->Died()) << GetParam();
}

// The id is also used as the test's name, which GoogleTest limits to letters, digits and
// underscores, so a new id has to keep to these.
INSTANTIATE_TEST_SUITE_P(Catalogue, WeaponsLook,
                         ::testing::Values("weapon_blade", "weapon_twin_daggers", "weapon_hammer", "weapon_pistol",
                                           "weapon_revolver", "weapon_rifle", "weapon_shotgun", "weapon_knife",
                                           "weapon_star", "weapon_launcher"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace tf
