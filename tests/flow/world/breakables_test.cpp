/*
 * Breaks panes, props, walls and barrels and follows what happens to them over time. A table first
 * fixes which sources break which kind. The pane tests then follow one break through sound,
 * shards, layer change and removal, and the barrel tests follow an explosion from one neighbour to
 * the next. The fixture's timer and sound pool must be spawned before anything breaks, since the
 * tests read plays from the pool's emitters and step time to reach the delayed stages.
 */
#include "flow/world/breakables.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "flow/world/explosive_barrel.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tf {
namespace {

using Place = AudioPack::AudioPlace;

/// A timer, a sound pool whose plays the test counts, and a floor for shards to land on.
class Breakables : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // GlassShards2 has to be named here, because the shard test looks the layer up by name and
        // stops if the result is negative.
        WriteContent("layers.yaml",
                     "names: {0: Default, 8: Character, 9: CharacterBones, 10: Walls, 20: GlassShards2}\n");
        WriteContent("sounds/blip.yaml", "type: AudioClip\nvoices: [{wave: sine, freq: 440, envelope: {decay: 1}}]\n");
        WriteContent("audio/pack.yaml", R"(
            type: AudioPack
            sounds:
              - {place: Destr_Window, clips: [sounds/blip]}
              - {place: Explosion, clips: [sounds/blip]}
        )");
        Spawn(R"(
            name: Services
            components: [{type: SingletonTimer}, {type: AudioManager, audioPack: audio/pack}]
            children:
              - {name: E0, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E1, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E2, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E3, components: [{type: AudioSource}, {type: AudioEmitter}]}
        )");
        Spawn("name: Floor\ncomponents: [{type: BoxCollider, size: [40, 1, 40], center: [0, -0.5, 0]}]\n");
    }
    // Counts emitters that are sounding at this moment, not plays since the start, so a test has
    // to ask soon after the break. Each match adds a bool as 0 or 1.
    int Played(Place place) {
        int count = 0;
        for (const auto& emitter : AudioManager::instance()->emitters())
            count += emitter->IsPlaying() && emitter->MyPlace() == place;
        return count;
    }
    // A pane whose shards hang beside it, under a holder that wakes at the break.
    GlassScript& Pane(bool passable) {
        // Paths are relative to the Glass object: "../Shards" is its sibling and "." is Glass
        // itself. Shards is a sibling rather than a child so that a passable pane can switch
        // itself off while its shards stay active. The shard named Off is inactive on its own,
        // which lets a test see that it isn't collected.
        SceneObject& root = Spawn(std::string(R"(
            name: Window
            position: [0, 0, 3]
            children:
              - name: Glass
                components:
                  - {type: GlassScript, audioPlace: Destr_Window, power: 1, brokenParent: ../Shards, clearGlass: .,
                     passableWhenBroken: )") +
                                  (passable ? "true" : "false") + R"(}
                  - {type: BoxCollider, size: [1.6, 1.8, 0.1], center: [0, 0.9, 0]}
                  - {type: MeshRenderer}
              - name: Shards
                active: false
                children:
                  - {name: A, position: [-0.4, 1, 0], components: [{type: Rigidbody}, {type: BoxCollider, size: 0.2}]}
                  - {name: B, position: [0.4, 1, 0], components: [{type: Rigidbody}, {type: BoxCollider, size: 0.2}]}
                  - {name: Off, active: false, components: [{type: Rigidbody}, {type: BoxCollider, size: 0.2}]}
        )");
        return *root.transform().Find("Glass")->object().Get<GlassScript>();
    }
};

TEST_F(Breakables, EachKindGivesWayToItsOwnSources) {
    SceneObject& kinds = Spawn(R"(
        name: Kinds
        components:
          - {type: GlassScript}
          - {type: PropsScript}
          - {type: BreakableWall}
          - {type: ExplosiveBarrel}
    )");
    PropsScript& prop = *kinds.Get<PropsScript>();
    struct Row {
        Breakable* kind;
        const char* name;
        // Indexed by the numeric value of BreakSource, so the columns must keep the enum's order.
        bool answers[6];  // shooting, explosion, corpse, character, enemy, speedy
    };
    const Row rows[] = {
        {kinds.Get<GlassScript>(), "glass", {true, true, true, true, true, true}},
        {&prop, "prop", {true, true, true, true, false, true}},
        {kinds.Get<BreakableWall>(), "wall", {false, true, false, false, false, false}},
        {kinds.Get<ExplosiveBarrel>(), "barrel", {true, true, true, false, false, false}},
    };
    for (const Row& row : rows) {
        for (int source = 0; source < 6; ++source)
            EXPECT_EQ(row.kind->ShouldBreak(static_cast<BreakSource>(source)), row.answers[source])
                << row.name << " source " << source;
        // 6 and -1 lie just outside the six sources. Both must throw rather than read past the
        // ends of a table.
        EXPECT_THROW(row.kind->ShouldBreak(static_cast<BreakSource>(6)), std::out_of_range) << row.name;
        EXPECT_THROW(row.kind->ShouldBreak(static_cast<BreakSource>(-1)), std::out_of_range) << row.name;
    }
    // A living enemy is the one source in the table that a prop resists, and this switch turns
    // that answer round on the same object.
    prop.breaksByAliveEnemy = true;
    EXPECT_TRUE(prop.ShouldBreak(BreakSource::FromEnemyCollision));
}

TEST_F(Breakables, AClosedPaneShattersOnceAndKeepsBlocking) {
    GlassScript& glass = Pane(false);
    Step();
    // Fatal on purpose, since glassParts[0] is read below.
    ASSERT_EQ(glass.glassParts.size(), 2u) << "the switched-off shard is not one of them";
    glass.Break({0, 1, 3}, {0, 0, 2});
    Step();
    EXPECT_TRUE(glass.Broken());
    EXPECT_EQ(Played(Place::Destr_Window), 1);
    EXPECT_TRUE(glass.object().activeInHierarchy());
    // The pane vanishes from sight while its object and collider stay on, which is how a pane that
    // isn't passable goes on blocking after it broke.
    EXPECT_FALSE(glass.object().Get<MeshRenderer>()->enabled());
    EXPECT_TRUE(glass.object().Get<BoxCollider>()->enabled());
    const glm::vec3 thrown = glass.glassParts[0]->velocity();
    EXPECT_GT(thrown.z, 0.5f) << "the shards take the hit's direction";
    EXPECT_GT(thrown.y, 0.f);

    // This hit is 25 times as strong as the first one's 2, so a push that got through would show
    // up against the limit of 10 below.
    glass.Break({0, 1, 3}, {0, 0, 50});
    Step();
    EXPECT_EQ(Played(Place::Destr_Window), 1) << "a second break makes no sound";
    EXPECT_LT(glass.glassParts[0]->velocity().z, 10.f) << "and gives no push";
}

// Checks fall on both sides of each stage, counted from the break: at 0.9 s the layer is unchanged
// and at 1.1 s it has changed; at 2.9 s the collider is still solid and at 4.1 s it is a trigger;
// by 7.2 s the shards are gone.
TEST_F(Breakables, ShardsChangeLayerTogetherAndAreGoneAfterTheirTime) {
    GlassScript& glass = Pane(true);
    Step();
    // A copy, because the pane empties its own list once the shards turn into triggers, while the
    // test still has to watch them. The references turn false when the objects are destroyed, so
    // reading them at the end is valid.
    std::vector<Ref<Rigidbody>> shards = glass.glassParts;
    glass.Break({0, 1, 3}, {0, 0, 1});
    Step();
    EXPECT_FALSE(glass.object().activeSelf()) << "a passable pane gets out of the way";
    EXPECT_TRUE(shards[0]->object().activeInHierarchy()) << "while its shards fly";
    const int shardsLayer = LayerMask::NameToLayer(Breakable::kShardsLayer);
    ASSERT_GE(shardsLayer, 0);
    StepSeconds(0.9f);
    EXPECT_NE(shards[0]->object().layer(), shardsLayer);
    StepSeconds(0.2f);
    for (const Ref<Rigidbody>& shard : shards) EXPECT_EQ(shard->object().layer(), shardsLayer);
    StepSeconds(1.8f);
    EXPECT_FALSE(shards[0]->object().Get<BoxCollider>()->isTrigger()) << "no earlier than 3 s after the break";
    StepSeconds(1.2f);
    for (const Ref<Rigidbody>& shard : shards) EXPECT_TRUE(shard->object().Get<BoxCollider>()->isTrigger());
    EXPECT_TRUE(glass.glassParts.empty());
    StepSeconds(3.1f);
    for (const Ref<Rigidbody>& shard : shards) EXPECT_FALSE(shard) << "destroyed 6 to 7 s after the break";
}

// Three barrels two apart: each reaches only its neighbours.
class BarrelChain : public Breakables {
protected:
    // Spawns a barrel at x on the floor. A break radius of 2.5 with barrels 2 apart reaches the
    // next one but not the one after it, at 4. The damage radius of 2 is a separate, smaller
    // setting. The YAML lines start at the left margin because they continue the unindented name
    // and position built in front of them.
    ExplosiveBarrel& Barrel(const std::string& name, float x) {
        SceneObject& barrel = Spawn("name: " + name + "\nposition: [" + std::to_string(x) + R"(, 0, 0]
components:
  - {type: ExplosiveBarrel, audioPlace: Explosion, brokenParent: Pieces, clear: Body, explosionBreakRadius: 2.5,
     explosionChainDelay: 0.2, explosionImpulse: 4, explosionPushImpulse: 3, myPiecesFlySpeed: 2, explosionDmgRadius: 2}
  - {type: Rigidbody, mass: 20}
  - {type: CapsuleCollider, radius: 0.3, height: 1, center: [0, 0.5, 0]}
children:
  - {name: Body}
  - name: Pieces
    active: false
    children:
      - {name: P, position: [0, 0.5, 0.3], components: [{type: Rigidbody}, {type: BoxCollider, size: 0.2}]}
)");
        return *barrel.Get<ExplosiveBarrel>();
    }
};

// Counted from the first explosion, the second barrel is whole at 0.15 s and broken at 0.25 s,
// which brackets the chain delay of 0.2 s. The third is still whole then and goes within the next
// 0.2 s, so the delay starts again at each link instead of running once for the whole chain.
TEST_F(BarrelChain, GoesOffOneNeighbourAtATimeEachPushedAway) {
    ExplosiveBarrel& first = Barrel("B0", 0);
    ExplosiveBarrel& second = Barrel("B1", 2);
    ExplosiveBarrel& third = Barrel("B2", 4);
    Step(10);
    first.Hit(1, {0, 0, -1}, {0, 0, 1});
    Step();
    EXPECT_TRUE(first.Broken());
    EXPECT_FALSE(second.Broken());
    // The push arrives at once while the break waits for the delay, so the barrel is already
    // moving before it goes off.
    EXPECT_GT(second._rb->velocity().x, 1.f) << "pushed away from the first";
    EXPECT_FALSE(first.clear->object().activeSelf());
    EXPECT_FALSE(first.object().Get<CapsuleCollider>()->enabled()) << "no invisible barrel is left standing";
    StepSeconds(0.15f);
    EXPECT_FALSE(second.Broken());
    StepSeconds(0.1f);
    EXPECT_TRUE(second.Broken());
    EXPECT_FALSE(third.Broken());
    // The third barrel is out of the first one's reach, so this speed comes from the second
    // explosion.
    EXPECT_GT(third._rb->velocity().x, 1.f);
    StepSeconds(0.2f);
    EXPECT_TRUE(third.Broken());
    EXPECT_GT(Played(Place::Explosion), 0);
}

}  // namespace
}  // namespace tf
