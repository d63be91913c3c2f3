/*
 * Checks single parts of the boss fights in their real arenas: remote balance, sprays, trails,
 * grenades, armour, patrol groups and the end of the level. A test opens an arena, usually lets
 * the fight's opening pass, then deals damage or moves the agent directly instead of playing it
 * out, and watches the state machine's current state, the health and the scene's objects. One
 * group tests the grenade's flight curve alone, without a level.
 */
#include "enemies/bosses/ballistic_path.h"
#include "enemies/bosses/boss_fight_controller.h"
#include "enemies/bosses/boss_fsm.h"
#include "enemies/bosses/boss_phases_mod_fsm.h"
#include "enemies/bosses/boss_toxic_trail.h"
#include "enemies/bosses/grenade_boss.h"
#include "enemies/bosses/heavy_johnny_fsm.h"
#include "enemies/bosses/shotgun_boss_fsm.h"
#include "enemies/bosses/spray_shoot_mod_fsm.h"
#include "enemies/damage/damageable2.h"
#include "enemies/guns/bullet_guns.h"
#include "engine/content/templates.h"
#include "engine/core/time.h"
#include "engine/json/json.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/search.h"
#include "flow/devices/toxic_zone.h"
#include "flow/levels/level_end.h"
#include "integration/road_fixture.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/character_modifiers.h"
#include "sdk/publisher/publisher_sdk.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tf {
namespace {

// Open must come before the other helpers, as both the boss and the player stats belong to the
// loaded arena.
class BossParts : public testing::RoadTest {
protected:
    /// Loads a boss arena and runs until play starts.
    BossBaseFSM& Open(const std::string& scene) {
        Scenes::Load(scene);
        Step(2);
        // Play is given up to 600 frames, or 10 s, to begin; the level start may not exist in the
        // first of them, so it is tested before it is read.
        for (int frame = 0; frame < 600 && !(LevelStart::instance() && LevelStart::instance()->gameStarted); ++frame)
            Step();
        BossBaseFSM* boss = BossFightController::instance()->GetBoss();
        // Throwing ends the test with the scene's name, where a null boss would crash it at the
        // first use.
        if (!boss) throw std::runtime_error("no boss on " + scene);
        return *boss;
    }
    /// Runs past the fight's opening.
    void SkipOpening() { StepSeconds(5.6f); }
    PlayerStatsHandler& Stats() { return *GameConnector::PlayerStats(); }
};

// The gun's damage and sight are read after a full restart for each table, so no case inherits
// values from the one before. The second table is valid but has no row 0, and the third is cut off
// in the middle; both must leave 1.5 and 12 in place.
TEST_F(BossParts, ARemoteBalanceTableChangesTheBossGunWhileAShortOrBrokenOneLeavesItPlayable) {
    struct Case {
        const char* remote;
        float damage;
        float sight;
    };
    // The don names row 0. The built-in row gives 1.5 and 12, as does the don's own gun.
    const Case cases[] = {
        {R"({"bossBalanceData": [{"damage": 4, "visionDistance": 6, "visionAngle": 30}]})", 4, 6},
        {R"({"bossBalanceData": []})", 1.5f, 12},
        {R"({"bossBalanceData": [)", 1.5f, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        Json services = Json::Object();
        Json remote = Json::Object();
        // The table travels as a string inside the settings, not as nested JSON, so even the
        // cut-off one leaves the settings file itself well formed.
        remote.Set("boss_balance_data", Json(std::string(c.remote)));
        services.Set("remote", std::move(remote));
        std::ofstream(options_.dataDir / "services.json") << services.Dump();
        RestartGame();
        Application::Get().FindService<PublisherSdk>()->Initialize("test");
        // Initialization is followed by ten frames before the arena loads, since the balance has
        // to be there when the boss is set up.
        Step(10);
        BossBaseFSM& boss = Open("bosses/boss_1");
        auto* gun = boss.object().Get<ShotgunShootModFSM>();
        ASSERT_NE(gun, nullptr);
        EXPECT_FLOAT_EQ(gun->damage, c.damage);
        EXPECT_FLOAT_EQ(gun->VisionDistance(), c.sight);
        SkipOpening();
        EXPECT_TRUE(boss.Active()) << "the fight goes on";
    }
}

TEST_F(BossParts, TheIceSprayHurtsAtItsRateSlowsTheAgentAndGivesUpWithinThreeSecondsOfLosingIt) {
    BossBaseFSM& boss = Open("bosses/boss_5");
    auto& spray = *boss.object().Get<IceShootModFSM>();
    spray.freezeModifier.tickDuration = 10;  // the status stays on once it is put on
    SkipOpening();
    // Right in front of the chemist, in the middle of the sweep.
    Agent().transform().SetPosition(boss.transform().position() + glm::vec3(0, 0, -3));
    // The damage event's flag splits the hits: true goes to the direct list, false to the indirect
    // one.
    std::vector<double> direct, indirect;
    Stats().EventDamage.Add(Stats(), [&](bool hit) { (hit ? direct : indirect).push_back(Time::time()); });
    for (int frame = 0; frame < 4 * 60; ++frame) Step();
    ASSERT_EQ(boss.Current(), static_cast<ModuleFSM*>(&spray)) << "it sprays at the agent it sees";
    ASSERT_FALSE(direct.empty()) << "the stream reached the agent";
    EXPECT_EQ(direct.size(), 1u) << "once iced, the stream only adds to the status";
    EXPECT_FALSE(indirect.empty());
    EXPECT_TRUE(GameConnector::PlayerModifiers()->Contains<FreezeCharacterModifier>());
    // The rate limit applies to both kinds together, so the times are merged and sorted before
    // neighbours are compared. The 0.02 s allowance is a little over one frame of 1/60 s.
    std::vector<double> all = direct;
    all.insert(all.end(), indirect.begin(), indirect.end());
    std::sort(all.begin(), all.end());
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_GE(all[i] - all[i - 1], spray.streamDamageRate - 0.02) << "contact " << i;

    // Out of its reach in the near corner: it sprays on for what is left of its three seconds (the
    // count runs whenever the swing loses the agent), then goes to look for it.
    Agent().transform().SetPosition({-5, 0, 1.5f});
    // The wait is the full spray time plus a margin, the longest the spray may go on however much
    // of its count had already run.
    StepSeconds(spray.stateTime + 0.1f);
    EXPECT_NE(boss.Current(), static_cast<ModuleFSM*>(&spray));
}

TEST_F(BossParts, ThePoisonersTrailRunsFromAHitToTheEndOfItsPhaseWithPuddlesThatShareTheSpraysPoison) {
    BossBaseFSM& boss = Open("bosses/boss_6");
    SkipOpening();
    auto& spray = *boss.object().Get<ToxicShootModFSM>();
    BossToxicTrail& trail = *boss.object().Get<BossToxicTrail>();
    EXPECT_TRUE(Search::FindObjectsOfType<ToxicZone>().empty());
    // A single point of damage sends the boss into its phase and starts the trail.
    boss.GetDamageable()->DoDamage(1, {0, 0, 1}, {0, 0, -1});
    EXPECT_TRUE(trail.Spawn());
    // The phase counts as over once the current state is no longer the phases module; the 10 s
    // limit keeps a stuck boss from hanging the test.
    for (int frame = 0; frame < 10 * 60 && boss.Current() == boss.GetPhases().get(); ++frame) Step();
    ASSERT_NE(boss.Current(), boss.GetPhases().get()) << "the run ended";
    EXPECT_FALSE(trail.Spawn()) << "the trail stops with the phase";
    std::vector<ToxicZone*> zones = Search::FindObjectsOfType<ToxicZone>();
    ASSERT_GE(zones.size(), 2u) << "puddles along the run";
    // Addresses are compared, not values: each puddle must refer to the spray's own modifier, so a
    // separate but equal copy would fail.
    for (ToxicZone* zone : zones) EXPECT_EQ(&zone->ToxicModifier(), &spray.toxicModifier);
    StepSeconds(4);
    EXPECT_TRUE(Search::FindObjectsOfType<ToxicZone>().empty()) << "puddles dry up, and no new ones come";
}

TEST_F(BossParts, AGrenadeHurtsTheAgentWithinItsRadiusOnlyAndGoesOffAtOnceWhenTouchedInFlight) {
    Open("bosses/boss_4");
    SkipOpening();
    const GrenadeBoss& original = *Templates::Get("templates/enemies/bosses/grenade").Get<GrenadeBoss>();
    struct Case {
        float distance;
        bool hurts;
    };
    // With a radius of 5, one blast at 6 units must miss and one at 4.9 must hurt. Health is read
    // anew for each, so only that blast is counted.
    for (const Case c : {Case{6, false}, Case{4.9f, true}}) {
        SceneObject& made =
            SceneObject::Instantiate(original.object(), AgentAt() + glm::vec3(c.distance, 0, 0), glm::quat(1, 0, 0, 0));
        GrenadeBoss& grenade = *made.Get<GrenadeBoss>();
        grenade.explosionRadius = 5;
        grenade.damage = 2;
        const float before = Stats().Health();
        // Exploding directly leaves flight and fuse out, so distance alone decides the result.
        grenade.Explode();
        Step();
        EXPECT_FLOAT_EQ(before - Stats().Health(), c.hurts ? 2 : 0) << c.distance << " away";
    }
    // Thrown low through the agent: it goes off on the touch, long before it would land.
    const glm::vec3 from = AgentAt() + glm::vec3(0, 0.8f, 4);
    SceneObject& made = SceneObject::Instantiate(original.object(), from, glm::quat(1, 0, 0, 0));
    // The reference turns false once the grenade is destroyed, which is how the loops below notice
    // the explosion.
    Ref<GrenadeBoss> grenade = made.Get<GrenadeBoss>();
    grenade->damage = 1;
    grenade->pathHeightMod = 0;
    // Start and target lie 4 units either side of the agent at the same height of 0.8, so the path
    // runs straight through it.
    grenade->Launch({AgentAt() + glm::vec3(0, 0.8f, -4), from, Ref<SceneObject>()});
    const float before = Stats().Health();
    for (int frame = 0; frame < 120 && grenade; ++frame) Step();
    EXPECT_FALSE(grenade) << "it exploded";
    EXPECT_FLOAT_EQ(before - Stats().Health(), 1);

    // Thrown beside the agent: it lands, shows its disc and countdown, and goes off when the fuse ends.
    const glm::vec3 beside = AgentAt() + glm::vec3(3, 0, 0);
    SceneObject& lobbed =
        SceneObject::Instantiate(original.object(), beside + glm::vec3(0, 1, 2), glm::quat(1, 0, 0, 0));
    Ref<GrenadeBoss> landing = lobbed.Get<GrenadeBoss>();
    landing->Launch({beside, beside + glm::vec3(0, 1, 2), Ref<SceneObject>()});
    // The reference is checked before each use, because a grenade that went off early would no
    // longer be there to ask.
    for (int frame = 0; frame < 180 && landing && !landing->Landed(); ++frame) Step();
    ASSERT_TRUE(landing && landing->Landed());
    // Half a second lets the disc finish growing before its scale is compared with 1.
    Step(30);
    ASSERT_NE(landing->Circle(), nullptr);
    EXPECT_TRUE(landing->Circle()->activeInHierarchy()) << "the danger disc is shown";
    EXPECT_NEAR(landing->Circle()->transform().localScale().x, 1, 1e-3f) << "and has grown to its size";
    ASSERT_TRUE(landing->ExplodeTimer());
    EXPECT_TRUE(landing->ExplodeTimer()->enabled) << "the fuse runs";
    for (int frame = 0; frame < 3 * 60 && landing; ++frame) Step();
    EXPECT_FALSE(landing) << "it went off";
}

class BallisticPathArc : public testing::AppTest {};

TEST_F(BallisticPathArc, FliesItsLengthOverTheSpeedAndPeaksAtTheMiddle) {
    // 6 units at 3 a second: 2 s in the air, the top 2 x 6 above the midpoint.
    BallisticPath path({0, 0, 0}, {6, 0, 0}, 2);
    const glm::vec3 top = path.SamplePath(0.5f);
    EXPECT_FLOAT_EQ(top.x, 3);
    EXPECT_FLOAT_EQ(top.y, 12);
    // Progress of 1.5 is held at the end; otherwise x would come out as 9 and the height would
    // drop far below zero.
    const glm::vec3 past = path.SamplePath(1.5f);
    EXPECT_FLOAT_EQ(past.x, 6) << "progress past the end stays on the end";
    EXPECT_NEAR(past.y, 0, 1e-5f);
    int frames = 0;
    for (; frames < 1000 && !path.Finished(); ++frames) {
        Step();
        path.Tick(3);
    }
    // 6 units at 3 a second take 2 s, or 120 frames; one frame either way allows for rounding.
    EXPECT_NEAR(frames, 120, 1) << "two seconds of 1/60 s frames";

    // A path of zero length has no duration to divide by, so it must still give its own point and
    // finish, not yield an invalid position.
    BallisticPath still({1, 0, 1}, {1, 0, 1}, 2);
    Step();
    EXPECT_EQ(still.Tick(3), glm::vec3(1, 0, 1));
    EXPECT_TRUE(still.Finished()) << "a throw onto its own start is over after its first tick";
}

// Both cases deal 2 damage, once as two hits and once as one. Pips pop from the last index down,
// one per hit whatever its size: two hits pop pips 2 and 1, the single hit only pip 2.
TEST_F(BossParts, TheArmouredGuardPopsOnePipPerHitLosesItsHelmetOnceAndPopsTheRestAtDeath) {
    struct Case {
        std::vector<float> hits;
        std::vector<bool> poppedBeforeDeath;
    };
    const Case cases[] = {
        {{1, 1}, {false, true, true}},
        {{2}, {false, false, true}},
    };
    for (const Case& c : cases) {
        Open("bosses/boss_8");
        HeavyJohnnyFSM& guard = *Find("Armoured1").Get<HeavyJohnnyFSM>();
        Damageable2& health = *guard.GetDamageable();
        ASSERT_EQ(guard.healthPoints.size(), 3u);
        // The helmet's place is noted before the first hit, so the distance checked later is its
        // whole flight.
        const glm::vec3 helmetAt = guard.hat->transform().position();
        for (float damage : c.hits) {
            health.DoDamage(damage, {0, 0, 1}, {0, 2, -3});
            Step(3);
        }
        EXPECT_TRUE(guard.HatKicked());
        EXPECT_EQ(guard.hat->transform().parent(), nullptr) << "the helmet flew off";
        StepSeconds(0.5f);
        EXPECT_GT(glm::distance(guard.hat->transform().position(), helmetAt), 0.1f);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(guard.healthPoints[i].damaged, c.poppedBeforeDeath[i]) << "pip " << i;
        health.DoDamage(5, {0, 0, 1}, {0, 0, -1});
        Step();
        for (std::size_t i = 0; i < 3; ++i) {
            // The killing hit marks only pip 0 as damaged. In the single-hit case pip 1 therefore
            // disappears without ever having been damaged, which is why the two flags are checked
            // apart.
            EXPECT_EQ(guard.healthPoints[i].damaged, c.poppedBeforeDeath[i] || i == 0) << "pip " << i << " at death";
            EXPECT_TRUE(guard.healthPoints[i].disappeared) << "pip " << i << " at death";
        }
        EXPECT_FALSE(LevelEnd::instance()->gameplayEnded()) << "the armoured guard is not the boss";
        // The end of the level could come with a delay, so it is ruled out again 2 s after the
        // death.
        StepSeconds(2);
        EXPECT_FALSE(LevelEnd::instance()->gameplayEnded());
    }
}

TEST_F(BossParts, TheGunslingerFiresThroughTheOpeningAtMostEveryTwoSecondsAndTheAgentStartsBehindCover) {
    // Casting to a reference throws if the arena holds another kind of boss, so the test cannot go
    // on with the wrong one.
    ShotgunBossFSM& boss = dynamic_cast<ShotgunBossFSM&>(Open("bosses/boss_7"));
    std::vector<double> shots;
    float lastNext = boss.NextShot();
    for (int frame = 0; frame < 5 * 60; ++frame) {
        Step();
        // The time of the next shot moves each time the boss fires, so a change in it marks a shot
        // even when nothing is hit.
        if (boss.NextShot() != lastNext) {
            shots.push_back(Time::time());
            lastNext = boss.NextShot();
        }
    }
    ASSERT_GE(shots.size(), 2u) << "it fires during the opening";
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GE(shots[i] - shots[i - 1], 1.99) << "shot " << i;
    EXPECT_FLOAT_EQ(Stats().Health(), Stats().healthMax) << "the wall stub takes the opening's shots";
}

TEST_F(BossParts, APatrolBossHitMoreOftenThanItHasGroupsStartsAgainFromTheFirst) {
    BossFSM& boss = dynamic_cast<BossFSM&>(Open("bosses/boss_2"));
    SkipOpening();
    Damageable2& health = *boss.GetDamageable();
    // The health is raised so that four hits of 1 cannot kill the boss.
    health.health = 100;
    for (int hit = 1; hit <= 4; ++hit) {
        health.DoDamage(1, {0, 0, 1}, {0, 0, -1});
        for (int frame = 0; frame < 10 * 60 && boss.Current() == boss.GetPhases().get(); ++frame) Step();
        // The counter is expected to keep rising with the hits, up to 4, rather than return to
        // zero when the groups run out.
        EXPECT_EQ(boss.CurrentPatrolPointsGroup(), hit);
        EXPECT_NE(boss.Current(), boss.GetPhases().get()) << "the phase after hit " << hit << " ended";
    }
}

TEST_F(BossParts, ABossKilledWhileTheAgentWaitsForItsExtraLifeEndsTheLevelAfterTheRevive) {
    BossBaseFSM& boss = Open("bosses/boss_1");
    SkipOpening();
    PlayerStatsHandler& stats = Stats();
    // The coming revive has to be announced before the deadly hit, so that the agent's fall leads
    // to waiting and not to defeat.
    stats.SetWillRevive(true);
    stats.GetHit(100, glm::vec3(0));
    Step();
    boss.GetDamageable()->DoDamage(10, {0, 0, 1}, {0, 0, -1});
    // Three seconds give the boss's death time to end the level, which it must not do until the
    // revive.
    StepSeconds(3);
    LevelEnd& end = *LevelEnd::instance();
    EXPECT_FALSE(end.gameplayEnded()) << "not while the agent lies waiting";
    stats.Revive();
    Step();
    EXPECT_TRUE(end.gameplayEnded()) << "the level finishes once the agent is back";
}

}  // namespace
}  // namespace tf
