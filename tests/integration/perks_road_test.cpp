#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/damage/damageable2.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/senses_links.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "enemies/security/alert_camera.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/content/asset.h"
#include "engine/content/templates.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "flow/devices/lasers_trap.h"
#include "flow/devices/powered.h"
#include "flow/world/door_script.h"
#include "flow/world/key_on_character.h"
#include "integration/road_fixture.h"
#include "player/character/camera_controller.h"
#include "player/character/character_customization.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/items_collection.h"
#include "player/inventory/player_inventory.h"
#include "player/perks/disguise_perk.h"
#include "player/perks/extra_life_perk.h"
#include "player/perks/hiding_model.h"
#include "player/perks/player_perks_handler.h"
#include "player/weapons/weapon_skin.h"
#include "ui/hud/overhead_text.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tf {
namespace {

/// A boss that does nothing: only its kind matters to the disguise.
class IdleBoss : public BossBaseFSM {
public:
    void Cycle(float) override {}
};

/// A device that only counts how often the jammer switches it.
class CountingDevice : public Component, public IJammerable {
public:
    static void Describe(Type<CountingDevice>&) {}
    void JamOn() override { ++on; }
    void JamOff() override { ++off; }
    int on = 0;
    int off = 0;
};

/// One long room. A guard stands near the far end with its back to the agent; every few seconds it
/// turns half round and looks down the room, where the agent waits 3 units from it. Further up the
/// room stands a device to jam, and by the near wall lies a key for a locked door into a side room.
const std::string kRoomLevel = testing::RoadLevel(R"(
    #########
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    #.......#
    ####.####
    #.......#
    #.......#
    #########
)",
                                                  R"(
    - template: templates/enemies/guns/marksman
      name: Watcher
      position: [0, 0, 13]
      components:
        - {type: PatrolModFSM, patrolMode: Rotation, lookTime: 2}
    - {name: Device, position: [3, 0, 5.5], components: [{type: CountingDevice}]}
    - template: templates/world/key
      name: Key
      position: [-3, 0, 4]
    - template: templates/world/door
      name: Door
      position: [0, 0, 3]
)",
                                                  testing::AgentStart(0.0f, 9.5f));

class PerksRoad : public testing::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Types::Register<CountingDevice>("CountingDevice");
    }

    void Play() { PlayLevel("perks", kRoomLevel); }

    /// Takes the perk as an offer card does: granted, stored in a slot and saved.
    void Buy(const char* id) {
        PlayerPerk* perk = Assets::Load<ItemsCollection>("items/catalogue").GetPerkById(id);
        ASSERT_NE(perk, nullptr) << id;
        PlayerInventory::instance()->ApplyItem(perk);
    }

    PlayerPerksHandler& Perks() { return *Agent().object().Get<PlayerPerksHandler>(); }
    PlayerStatsHandler& Stats() { return *Agent().object().Get<PlayerStatsHandler>(); }
    SkinnedMeshRenderer& Body() { return *Agent().object().Get<SkinnedMeshRenderer>(); }
    HidingModel& Prop() { return *Find("HidingModel").Get<HidingModel>(); }

    /// Runs until `seconds` of game time have passed, whatever the time scale.
    void StepGameSeconds(float seconds) {
        const double until = Time::time() + seconds;
        while (Time::time() < until) Step();
    }

    /// Whether the watcher has taken the agent as its target within `seconds`.
    bool WatcherSeesAgentWithin(float seconds) {
        EnemyFSM& watcher = *Find("Watcher").Get<EnemyFSM>();
        auto* gun = Find("Watcher").Get<ShootingBaseFSM>();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            if (watcher.Current() == gun) return true;
        }
        return false;
    }
};

/// Stealth, played with and without the perk, and again after a scene load: the agent that has
/// moved and then stands still turns into one of the props, which the guard turning round to look
/// at it does not take for the agent.
TEST_F(PerksRoad, StealthHidesTheStillAgentAsAPropThatTheGuardOverlooks) {
    struct Case {
        bool withPerk;
        bool reload;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "perk " << c.withPerk << ", after a reload " << c.reload);
        Play();
        if (c.withPerk && !c.reload) Buy("perk_stealth");
        if (c.reload) Play();  // the perk comes back from its saved slot
        EXPECT_EQ(Perks().canHide, c.withPerk);
        StepSeconds(0.5f);
        EXPECT_TRUE(Perks().visible) << "no move yet in this level";

        Drag({1, 0}, 0.1f);
        Step();
        EXPECT_EQ(Perks().visible, !c.withPerk);
        EXPECT_EQ(Body().enabled(), !c.withPerk);
        MeshRenderer& prop = *Find("HidingModel").Get<MeshRenderer>();
        EXPECT_EQ(prop.enabled(), c.withPerk);
        if (c.withPerk) {
            ASSERT_NE(Find("HidingModel").Get<MeshFilter>()->sharedMesh(), nullptr);
            EXPECT_NE(prop.drawMaterial(0), nullptr) << "the prop is drawn in its model's colours";
            EXPECT_TRUE(Prop().hidden);
        }
        EXPECT_EQ(WatcherSeesAgentWithin(8), !c.withPerk) << "the guard turned round onto the waiting agent";

        if (c.withPerk) {
            Hold({0, -1});
            EXPECT_TRUE(Perks().visible) << "the first frame of movement shows the agent";
            EXPECT_TRUE(Body().enabled());
            EXPECT_FALSE(prop.enabled());
            Lift();
        }
        app().prefs().SetInt("kRunner", 0);  // a death of the plain case must not wipe the next run
    }
}

/// While the prop stands in for the agent the guards' senses find no agent to see, and the weapon
/// stays hidden, also when the weapon button equips a fresh one.
TEST_F(PerksRoad, TheHiddenAgentShowsNoWeaponAndNoTarget) {
    Play();
    Buy("perk_stealth");
    StepSeconds(0.5f);
    Drag({1, 0}, 0.1f);
    Step();
    ASSERT_FALSE(Perks().visible);
    EXPECT_FALSE(senses_links::AgentVisible());
    CharacterCustomization& look = *Agent().object().Get<CharacterCustomization>();
    const auto weaponShown = [&look] {
        for (MeshRenderer* renderer : look.WeaponSkin()->object().GetAllInChildren<MeshRenderer>(true))
            if (renderer->enabled()) return true;
        return false;
    };
    EXPECT_FALSE(weaponShown());
    look.UpdateWeapons(false);
    ASSERT_TRUE(weaponShown()) << "a freshly equipped weapon shows";
    UIConnector::GetGameMenu()->EventSwitchWeaponButtonPressed.Invoke();
    EXPECT_FALSE(weaponShown()) << "the switch press hides it again";
    Hold({-1, 0});
    EXPECT_TRUE(senses_links::AgentVisible());
    EXPECT_TRUE(weaponShown());
    Lift();
}

TEST_F(PerksRoad, EachHidingDrawsItsPropAtRandom) {
    Play();
    Buy("perk_stealth");
    StepSeconds(0.5f);
    std::set<const Mesh*> seen;
    for (int i = 0; i < 12; ++i) {
        Drag({i % 2 ? 1.f : -1.f, 0}, 0.1f);
        Step();
        ASSERT_FALSE(Perks().visible) << "hiding " << i;
        seen.insert(Find("HidingModel").Get<MeshFilter>()->sharedMesh());
    }
    EXPECT_GE(seen.size(), 2u);
}

/// The speed perk raises the run speed by its factor, once per scene, also after a reload.
TEST_F(PerksRoad, TheSpeedPerkMakesTheAgentRunAQuarterFaster) {
    const auto runFor = [this](float seconds) {
        const glm::vec3 from = AgentAt();
        Drag({0, -1}, seconds);
        StepSeconds(0.3f);
        return glm::length(AgentAt() - from);
    };
    Play();
    const float plain = runFor(0.6f);
    Play();
    Buy("perk_speed");
    EXPECT_NEAR(Agent().BaseForwardSpeed(), 5 * 1.25f, 1e-4f);
    const float fast = runFor(0.6f);
    EXPECT_NEAR(fast / plain, 1.25f, 0.08f);
    Play();
    EXPECT_NEAR(Agent().BaseForwardSpeed(), 5 * 1.25f, 1e-4f) << "applied again in the new scene, not on top";
    EXPECT_NEAR(runFor(0.6f) / plain, 1.25f, 0.08f);
}

/// The hack takes the key the moment it is bought, and again at the start of the next level: the
/// key on the floor is gone and the locked door opens for the agent.
TEST_F(PerksRoad, TheHackGivesTheKeyAndTheDoorOpens) {
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "after a reload " << reload);
        Play();
        KeyOnCharacter& carrier = *Agent().object().Get<KeyOnCharacter>();
        if (!reload) {
            EXPECT_FALSE(carrier.hasKey);
            EXPECT_NE(Search::Find("Key"), nullptr);
            Buy("perk_hack");
        }
        Step();
        EXPECT_EQ(Search::Find("Key"), nullptr) << "no key pick-up is left";
        EXPECT_TRUE(carrier.hasKey);
        ASSERT_TRUE(RunTo({0, 0, 5}, 4));
        Lift();
        StepSeconds(1.5f);
        EXPECT_TRUE(Find("Door").Get<DoorScript>()->opened());
    }
}

/// The jammer switches a device off once as the agent comes within its radius and on again once it
/// has gone; in a later level it works on that level's devices. A device destroyed while jammed is
/// passed over.
TEST_F(PerksRoad, TheJammerSwitchesADeviceOffWhileTheAgentIsNear) {
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "after a reload " << reload);
        Play();
        if (!reload) Buy("perk_jammer");
        Step();
        CountingDevice& device = *Find("Device").Get<CountingDevice>();
        // The agent starts 5 units from it, out of the jammer's reach.
        EXPECT_EQ(device.off, 0);
        ASSERT_TRUE(RunTo({2, 0, 6}, 3));
        ASSERT_TRUE(RunTo({1, 0, 6.5f}, 3));
        EXPECT_EQ(device.off, 1);
        EXPECT_EQ(device.on, 0);
        ASSERT_TRUE(RunTo({-3, 0, 10}, 3));
        Lift();
        Step();
        EXPECT_EQ(device.off, 1);
        EXPECT_EQ(device.on, 1);
    }
    ASSERT_TRUE(RunTo({2, 0, 6}, 3));
    Lift();
    SceneObject::Destroy(Find("Device"));
    Step(3);
    ASSERT_TRUE(RunTo({-3, 0, 10}, 3));
    Lift();
}

/// A laser trap across the room and a security camera on the far wall. With the jammer the agent
/// walks through the beams unhurt, and the camera goes dark as it passes and wakes once it has gone.
const std::string kDevicesLevel = testing::RoadLevel(testing::Room(9, 9),
                                                     R"(
    - template: templates/world/devices/laser_trap
      name: Trap
      position: [-1, 0, 3]
    - template: templates/enemies/security/security_camera
      name: SecurityCam
      position: [3, 0, 7]
)",
                                                     testing::AgentStart(0, 1));

TEST_F(PerksRoad, TheJammerSilencesRealTrapsAndCameras) {
    for (const bool jammer : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "with the jammer " << jammer);
        app().prefs().SetInt("kRunner", 0);
        PlayLevel("devices", kDevicesLevel);
        if (jammer) Buy("perk_jammer");
        Step(3);
        LasersTrap& trap = *Find("Trap").Get<LasersTrap>();
        AlertCamera& camera = *Find("SecurityCam").Get<AlertCamera>();
        EXPECT_EQ(trap.Working(), !jammer) << "the trap is within reach from the start";
        EXPECT_TRUE(camera.Active());
        const float health = Stats().Health();

        ASSERT_TRUE(RunTo({0, 0, 5}, 3));
        EXPECT_EQ(Stats().Health() < health, !jammer) << "through the beams";
        ASSERT_TRUE(RunTo({2, 0, 6}, 3));
        EXPECT_EQ(camera.Active(), !jammer);
        ASSERT_TRUE(RunTo({-3, 0, 1}, 4));
        Lift();
        Step();
        EXPECT_TRUE(camera.Active()) << "awake again once the agent has gone";
    }
}

/// The extra life turns the first death into a revive where the perk was applied, with no death
/// screen; the second death is final. Once used it stays spent in the next level, and a new
/// purchase arms it again.
TEST_F(PerksRoad, TheExtraLifeRevivesOnceForEachPurchase) {
    Play();
    Buy("perk_extra_life");
    // Bought in one level and kept: the next level arms it while it loads the run, after the level
    // end has subscribed to the death, so that the death screen stays shut.
    Play();
    const glm::vec3 start = AgentAt();
    EXPECT_TRUE(Stats().willRevive);
    ASSERT_TRUE(RunTo({-2, 0, 7}, 3));
    Lift();

    Stats().GetHit(100, {0, 0, 1});
    Step();
    EXPECT_TRUE(Stats().Dead());
    EXPECT_FALSE(Stats().willRevive);
    EXPECT_EQ(app().prefs().GetInt(ExtraLifePerk::PREF_REVIVE_USED, 0), 1);
    StepGameSeconds(1.4f);
    EXPECT_TRUE(Stats().Dead());
    StepGameSeconds(0.2f);
    EXPECT_FALSE(Stats().Dead()) << "revived after the wake-up delay";
    EXPECT_NEAR(AgentAt().x, start.x, 0.05f);
    EXPECT_NEAR(AgentAt().z, start.z, 0.05f);
    EXPECT_NEAR(AgentAt().y, 0, 0.05f);
    EXPECT_EQ(app().prefs().GetInt("kRunner", 0), 0) << "the run goes on: no death screen";
    EXPECT_NE(Search::FindObjectOfType<ParticleSystem>(), nullptr);
    StepSeconds(1);

    Stats().GetHit(100, {0, 0, 1});
    StepSeconds(0.5f);
    EXPECT_TRUE(Stats().Dead());
    EXPECT_EQ(app().prefs().GetInt("kRunner", 0), 1) << "the second death ends the run";

    // The next level keeps the perk in its slot but leaves it unarmed, until it is bought anew.
    app().prefs().SetInt("kRunner", 0);
    Play();
    EXPECT_FALSE(Stats().willRevive);
    Buy("perk_extra_life");
    EXPECT_TRUE(Stats().willRevive);
    Stats().GetHit(100, {0, 0, 1});
    StepGameSeconds(1.6f);
    EXPECT_FALSE(Stats().Dead());
    EXPECT_EQ(app().prefs().GetInt("kRunner", 0), 0);
}

/// A room whose right side is open: beyond it the floor ends.
const std::string kLedgeLevel = testing::RoadLevel(R"(
    #######
    #.....#
    #......
    #.....#
    #######
)",
                                                   "", testing::AgentStart(-1, 2));

/// Falling out of the level is a death like any other: the extra life brings the agent back to the
/// floor, and the camera, which the fall let go of, follows it again.
TEST_F(PerksRoad, TheExtraLifeBringsAFallenAgentBackUnderTheCamera) {
    PlayLevel("ledge", kLedgeLevel);
    Buy("perk_extra_life");
    const glm::vec3 start = AgentAt();
    for (int frame = 0; frame < 6 * 60 && !Stats().Dead(); ++frame) Hold({1, 0});
    Lift();
    ASSERT_TRUE(Stats().Dead()) << "over the edge and down";
    StepGameSeconds(1.6f);
    EXPECT_FALSE(Stats().Dead());
    EXPECT_LT(glm::length(AgentAt() - start), 0.1f);
    CameraController2& rig = *CameraController2::instance();
    EXPECT_TRUE(rig.enabled());
    StepGameSeconds(1.5f);
    const glm::vec3 at = rig.transform().position();
    EXPECT_LT(glm::length(glm::vec2(at.x - start.x, at.z - start.z)), 1) << "the view is back on the agent";
    EXPECT_EQ(app().prefs().GetInt("kRunner", 0), 0);
}

/// A guard by the near wall faces it; the agent kills it from behind, puts on its uniform and leaves
/// the corpse in the plain body. The countdown runs over the agent; a hit ends the disguise and the
/// outfit comes back a quarter of the redress delay later. After a reload it works again.
const std::string kDisguiseLevel = testing::RoadLevel(testing::Room(9, 10),
                                                      R"(
    - template: templates/enemies/guard
      name: Victim
      position: [0, 0, 6]
      components:
        - {type: PatrolModFSM, lookTime: 100000}
)",
                                                      testing::AgentStart(0.0f, 1.5f));

TEST_F(PerksRoad, TheDisguiseWearsTheKilledGuardsUniformUntilAHit) {
    for (const bool reload : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "after a reload " << reload);
        PlayLevel("disguise", kDisguiseLevel);
        if (!reload) Buy("perk_disguise");
        SceneObject& victim = Find("Victim");
        const Mesh* uniform = victim.Get<SkinnedMeshRenderer>()->sharedMesh();
        const Mesh* outfit = Body().sharedMesh();
        ASSERT_NE(uniform, outfit);

        for (int frame = 0; frame < 5 * 60 && !victim.Get<Damageable2>()->Died(); ++frame) Hold({0, 1});
        Lift();
        ASSERT_TRUE(victim.Get<Damageable2>()->Died()) << "the strike from behind kills";
        EXPECT_FALSE(Perks().Disguised);
        StepGameSeconds(0.5f);
        EXPECT_FALSE(Perks().Disguised) << "the change of clothes waits for the redress delay";
        StepGameSeconds(0.15f);
        EXPECT_TRUE(Perks().Disguised);
        EXPECT_TRUE(senses_links::AgentDisguised()) << "what the guards' guns read";
        EXPECT_FALSE(Perks().Detectable());
        EXPECT_EQ(Body().sharedMesh(), uniform) << "the agent wears the guard's body";
        EXPECT_EQ(victim.Get<SkinnedMeshRenderer>()->sharedMesh(),
                  Templates::Get("templates/perks/plain_body").GetInChildren<SkinnedMeshRenderer>(true)->sharedMesh())
            << "the corpse wears the plain body";
        Step(2);
        OverheadText& text = *Agent().object().GetInChildren<OverheadText>(true);
        EXPECT_EQ(text.currentPriority(), 5) << "the countdown shows over the agent";

        Stats().GetHit(1, {});
        EXPECT_FALSE(Perks().Disguised) << "a hit ends it at once";
        StepGameSeconds(0.1f);
        EXPECT_EQ(Body().sharedMesh(), uniform);
        StepGameSeconds(0.07f);
        EXPECT_EQ(Body().sharedMesh(), outfit) << "the outfit comes back a quarter of the redress delay later";
        EXPECT_NE(text.currentPriority(), 5) << "the countdown is gone";
    }
}

TEST_F(PerksRoad, TheDisguiseEndsWhenItsTimeRunsOut) {
    PlayLevel("disguise", kDisguiseLevel);
    Buy("perk_disguise");
    SceneObject& victim = Find("Victim");
    for (int frame = 0; frame < 5 * 60 && !victim.Get<Damageable2>()->Died(); ++frame) Hold({0, 1});
    Lift();
    StepGameSeconds(0.65f);
    ASSERT_TRUE(Perks().Disguised);
    StepGameSeconds(7.8f);
    EXPECT_TRUE(Perks().Disguised);
    StepGameSeconds(0.3f);
    EXPECT_FALSE(Perks().Disguised);
}

/// A boss's death neither starts a disguise nor ends one.
TEST_F(PerksRoad, ABossKillLeavesTheDisguiseAsItIs) {
    PlayLevel("disguise", kDisguiseLevel);
    Buy("perk_disguise");
    DisguisePerkBehaviour& disguise = *Agent().object().Get<DisguisePerkBehaviour>();
    BossBaseFSM& boss = SceneObject::Create("Boss", Agent().object().scene()).Add<IdleBoss>();
    const Mesh* outfit = Body().sharedMesh();
    disguise.Kill(boss);
    StepGameSeconds(1);
    EXPECT_FALSE(Perks().Disguised);
    EXPECT_EQ(Body().sharedMesh(), outfit);

    SceneObject& victim = Find("Victim");
    for (int frame = 0; frame < 5 * 60 && !victim.Get<Damageable2>()->Died(); ++frame) Hold({0, 1});
    Lift();
    StepGameSeconds(0.65f);
    ASSERT_TRUE(Perks().Disguised);
    const Mesh* uniform = Body().sharedMesh();
    disguise.Kill(boss);
    StepGameSeconds(1);
    EXPECT_TRUE(Perks().Disguised);
    EXPECT_EQ(Body().sharedMesh(), uniform);
}

TEST(DisguiseCountdown, ShowsTheNearestWholeSecondWithHalvesToEven) {
    const struct {
        float left;
        const char* text;
    } cases[] = {{4.6f, "5 "}, {4.4f, "4 "}, {4.5f, "4 "}, {5.5f, "6 "}, {0.2f, "0 "}, {7.9f, "8 "}};
    for (const auto& c : cases) EXPECT_EQ(DisguisePerkBehaviour::TimerText(c.left), c.text) << c.left;
}

}  // namespace
}  // namespace tf
