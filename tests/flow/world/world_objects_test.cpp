/*
 * Exercises the objects a player meets in a level: doors, keys, coins, a glowing material and
 * walls that turn see-through. Each test spawns its objects from YAML, steps frames and reads the
 * state at times chosen on either side of a change. Doors and coins report through the sound pool
 * built in SetUp, whose playing emitters stand for how often something happened. Keys link the
 * parts: a carrier takes one, and doors within its range and view then open.
 */
#include "engine/content/asset.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "flow/services/audio_manager.h"
#include "flow/world/coin_drop.h"
#include "flow/world/door_script.h"
#include "flow/world/flash_effects.h"
#include "flow/world/key_on_character.h"
#include "flow/world/key_pickup.h"
#include "flow/world/see_through_object.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tf {
namespace {

using Place = AudioPack::AudioPlace;

/// A timer, a sound pool whose plays the test counts, and doors, walls and a key carrier.
class WorldObjects : public testing::GameTest {
protected:
    // Only the door and money sounds have clips in this pack, so those are the two places a test
    // can count.
    void SetUp() override {
        GameTest::SetUp();
        WriteContent("sounds/blip.yaml", "type: AudioClip\nvoices: [{wave: sine, freq: 440, envelope: {decay: 1}}]\n");
        WriteContent("audio/pack.yaml", R"(
            type: AudioPack
            sounds:
              - {place: Unlock_Door, clips: [sounds/blip]}
              - {place: Money_Pickup, clips: [sounds/blip]}
        )");
        Spawn(R"(
            name: Services
            components: [{type: SingletonTimer}, {type: AudioManager, audioPack: audio/pack}]
            children:
              - {name: E0, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E1, components: [{type: AudioSource}, {type: AudioEmitter}]}
              - {name: E2, components: [{type: AudioSource}, {type: AudioEmitter}]}
        )");
    }
    // Looks at what is sounding now, so it must be called before the clip dies away. Two plays at
    // once would occupy two emitters and count as 2.
    int Playing(Place place) {
        int count = 0;
        for (const auto& emitter : AudioManager::instance()->emitters())
            count += emitter->IsPlaying() && emitter->MyPlace() == place;
        return count;
    }
    // The locks hang 0.2 to either side of the door's centre line and start kinematic, so they
    // stay put until the door lets them go. "Leaf:BoxCollider" names a component on the child, and
    // the test reads that same collider through doorCol.
    DoorScript& Door(const std::string& name, float x) {
        SceneObject& door = Spawn("name: " + name + "\nposition: [" + std::to_string(x) + R"(, 0, 0]
components:
  - {type: DoorScript, openDistance: 3, openTime: 0.5, lockImpulse: 4, doorTransform: Leaf, doorCol: Leaf:BoxCollider,
     lockPhysics: [LockA:Rigidbody, LockB:Rigidbody], lockRenderers: []}
children:
  - {name: Leaf, components: [{type: BoxCollider, size: [1.6, 2, 0.2]}]}
  - {name: LockA, position: [-0.2, 1, 0], components: [{type: Rigidbody, isKinematic: true}, {type: SphereCollider, radius: 0.05}]}
  - {name: LockB, position: [0.2, 1, 0], components: [{type: Rigidbody, isKinematic: true}, {type: SphereCollider, radius: 0.05}]}
)");
        return *door.Get<DoorScript>();
    }
    // The walls mask 256 is 1 << 8, so only objects on layer 8 block this carrier's view. The
    // position is set after the spawn, before the next frame runs.
    KeyOnCharacter& Carrier(glm::vec3 at) {
        SceneObject& agent = Spawn(R"(
            name: Agent
            components: [{type: KeyOnCharacter, wallsMask: 256, locPos: [0, 1.2, 0]}]
        )");
        agent.transform().SetPosition(at);
        return *agent.Get<KeyOnCharacter>();
    }
};

TEST_F(WorldObjects, ADoorOpensOnceWithItsBurstAndSwing) {
    DoorScript& door = Door("Door", 0);
    Step();
    door.Open();
    // The repeated call comes in the same frame, before anything has moved, and must not start a
    // second sound or swing.
    door.Open();
    EXPECT_EQ(Playing(Place::Unlock_Door), 1);
    auto* lockA = door.lockPhysics[0].get();
    EXPECT_TRUE(lockA->isKinematic());
    StepSeconds(0.25f);
    EXPECT_FALSE(lockA->isKinematic()) << "the locks burst 0.2 s after the sound";
    // LockA sits at x = -0.2 from the centre, so flying outwards means a negative x speed.
    EXPECT_LT(lockA->velocity().x, -3) << "each lock flies away from the locks' centre";
    EXPECT_FALSE(door.doorCol->enabled());
    StepSeconds(1);
    // The leaf swings by -90 degrees, which reads as 270 because Euler angles are reported from 0
    // to 360.
    EXPECT_NEAR(door.doorTransform->localEulerAngles().y, 270, 0.5f);
}

// From (1, 0, 1) the first two doors are about 1.4 away. The hidden one, at z = -1.8, is about
// 2.97 away, just inside the open distance of 3, so only the wall can keep it shut. The line to it
// crosses the wall's middle at about x = 0.18, well within the wall's reach of -1.5 to 1.5.
TEST_F(WorldObjects, AKeyOpensTheDoorsInViewAndNotThoseBehindAWall) {
    DoorScript& near = Door("Near", 0);
    DoorScript& second = Door("Second", 2);
    DoorScript& hidden = Door("Hidden", 0);
    hidden.transform().SetPosition({0, 0, -1.8f});
    Spawn(R"(
        name: Wall
        layer: 8
        position: [0, 1, -1.3]
        components: [{type: BoxCollider, size: [3, 2, 0.3]}]
    )");
    KeyOnCharacter& carrier = Carrier({1, 0, 1});
    SceneObject& key = Spawn("name: Key\ncomponents: [{type: BoxCollider, isTrigger: true, size: 0.3}]\n");
    Step();
    // Frames have to pass without the key first; otherwise a door that opens for anyone in range
    // would go unnoticed.
    Step();
    EXPECT_FALSE(near.opened()) << "no key yet";
    carrier.TakeKey(key);
    EXPECT_EQ(key.transform().parent(), &carrier.transform());
    EXPECT_EQ(key.transform().localPosition(), glm::vec3(0, 1.2f, 0));
    EXPECT_FALSE(key.Get<Collider>()->enabled());
    Step();
    EXPECT_TRUE(near.opened());
    EXPECT_TRUE(second.opened()) << "both doors in range open in one frame";
    EXPECT_FALSE(hidden.opened()) << "the wall is in the way";
    EXPECT_FALSE(key.activeSelf()) << "the carried key is hidden at the first door";
    EXPECT_TRUE(carrier.hasKey) << "the key is not used up";
    // The wall's back face lies at z = -1.45. From z = -1.5 the line to the door stays behind it,
    // and the door is now about 2 away.
    carrier.transform().SetPosition({2, 0, -1.5f});
    Step();
    EXPECT_TRUE(hidden.opened()) << "in view from beside the wall";
}

TEST_F(WorldObjects, ACoinPaysOnceThoughRangeAndContactBothCollectIt) {
    DoorScript& door = Door("Door", 0);
    SceneObject& coin = Spawn("name: Coin\ncomponents: [{type: CoinDrop, moneyAmount: 5}]\n");
    SceneObject& keyCoin = Spawn("name: KeyCoin\ncomponents: [{type: CoinDrop, dropType: key}]\n");
    Step();
    // Both calls fall in one frame, while the coin still exists, so the coin itself has to
    // remember that it was collected.
    coin.Get<CoinDrop>()->Collect();
    coin.Get<CoinDrop>()->Collect();
    EXPECT_EQ(Playing(Place::Money_Pickup), 1);
    EXPECT_FALSE(door.opened()) << "a money coin pays and opens nothing";
    keyCoin.Get<CoinDrop>()->Collect();
    EXPECT_TRUE(door.opened()) << "a key coin opens the door";
    // The coins outlive Collect until the frame ends, so they can still be referenced here; the
    // step then removes them and the references turn false.
    Ref<SceneObject> coinHeld(&coin), keyCoinHeld(&keyCoin);
    Step();
    EXPECT_FALSE(coinHeld);
    EXPECT_FALSE(keyCoinHeld);
}

TEST_F(WorldObjects, AKeyIsTakenByTheCarrierThatWalksIntoItAndGlintsOnItsClock) {
    WriteContent("materials/glint.yaml", "type: Material\nshader: unlit\n");
    SceneObject& key = Spawn(R"(
        name: Key
        position: [0, 0, 3]
        components:
          - {type: BoxCollider, isTrigger: true, size: 1}
          - {type: KeyPickup, rotationSpeed: 90, mr: Model:MeshRenderer, blinkMat: materials/glint}
        children:
          - {name: Model, components: [{type: MeshRenderer}]}
    )");
    // Read directly after the spawn, so that it matches the moment the key woke and the phase
    // below starts at zero.
    const double woke = Time::time();
    SceneObject& agent = Spawn(R"(
        name: Agent
        components:
          - {type: Rigidbody, isKinematic: true}
          - {type: CapsuleCollider, radius: 0.3, height: 1.8}
          - {type: KeyOnCharacter, locPos: [0, 2, 0]}
    )");
    // The second material appears only after a step, and the check for two entries is fatal
    // because index 1 is read next.
    Step();
    auto* renderer = key.transform().GetChild(0).object().Get<MeshRenderer>();
    ASSERT_EQ(renderer->sharedMaterials().size(), 2u);
    Material* glint = renderer->sharedMaterials()[1];
    // A copy keeps the animated value of one key out of the shared asset and so out of other
    // objects that use it.
    EXPECT_NE(glint, &Assets::Load<Material>("materials/glint")) << "the key has its own copy";
    // The sweep runs in the first 0.33 s of every 2.64 s since the level (here: the key) woke.
    int sweeping = 0, wrong = 0;
    // At 60 frames a second, 200 frames last about 3.3 s, longer than one period. Both the first
    // sweep and the one starting at 2.64 s are therefore seen, about 20 frames each, which is why
    // more than 20 are expected.
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        const double phase = std::fmod(Time::time() - woke, 2.64);
        const bool shows = glint->GetFloat("_Shift") > 0;
        sweeping += shows;
        // The gaps around 0, 0.33 and 2.64 s are left unchecked, because a frame there may fall on
        // either side of the switch.
        if (phase > 0.02 && phase < 0.31 && !shows) ++wrong;
        if ((phase > 0.34 && phase < 2.62) && shows) ++wrong;
    }
    EXPECT_GT(sweeping, 20);
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(agent.Get<KeyOnCharacter>()->hasKey);
    // Moves the carrier straight into the key's trigger. The following frames let physics report
    // the contact, which has to lead to the same result as a direct TakeKey.
    agent.transform().SetPosition({0, 0, 3});
    Step(3);
    auto& carrier = *agent.Get<KeyOnCharacter>();
    EXPECT_TRUE(carrier.hasKey);
    EXPECT_EQ(carrier.key.get(), &key);
    EXPECT_EQ(key.transform().parent(), &agent.transform());
    const float yaw = key.transform().localEulerAngles().y;
    Step(6);
    EXPECT_NE(key.transform().localEulerAngles().y, yaw) << "the spin goes on after it was taken";
}

TEST_F(WorldObjects, AThrownCoinFliesFreeThenHomesOnTheAgentAndIsCaught) {
    SceneObject& agent = Spawn(R"(
        name: Agent
        position: [4, 0, 0]
        components: [{type: Rigidbody, isKinematic: true}, {type: Character, enabled: false}]
    )");
    // The test itself never uses the hub or the agent again; they are in the scene for the coin,
    // which must find its target without a reference in its own YAML.
    Spawn("name: Hub\ncomponents: [{type: GameConnector}]\n");
    SceneObject& coin = Spawn(R"(
        name: Coin
        position: [0, 1, 0]
        components:
          - {type: Rigidbody, useGravity: true}
          - {type: SphereCollider, radius: 0.1}
          - {type: CoinDrop, dropTime: 1, acc: 0.5, airFriction: 0.9, fakeSpeed: 2, pickRange: 0.5, moneyAmount: 0}
    )");
    (void)agent;
    Step();
    // Stops just short of the 1 s dropTime. With the agent at x = 4, the limit of 0.5 tells a coin
    // that merely falls from one already drawn sideways.
    StepSeconds(0.95f);
    EXPECT_LT(coin.transform().position().x, 0.5f) << "free flight for the first second";
    EXPECT_TRUE(coin.Get<Collider>()->enabled());
    // Brings the flight to about 1.25 s, past both the start of homing and the point at which the
    // collider is switched off.
    StepSeconds(0.3f);
    EXPECT_FALSE(coin.Get<Collider>()->enabled()) << "no collisions after 1.2 s";
    EXPECT_FALSE(coin.Get<Rigidbody>()->useGravity());
    EXPECT_GT(coin.transform().position().x, 0.5f) << "homing toward the agent";
    // The coin goes at the end of the frame that catches it.
    Ref<SceneObject> held(&coin);
    // 180 frames are 3 s. The limit ends the loop if the coin circles the agent without ever being
    // caught.
    int frames = 0;
    while (held && frames++ < 180) Step();
    EXPECT_FALSE(held) << "caught within 3 s";
    EXPECT_EQ(Playing(Place::Money_Pickup), 1) << "a coin worth 0 still sounds";
}

TEST_F(WorldObjects, AGlowFlashesToItsColourAndSettlesAfterASecond) {
    WriteContent("materials/glow.yaml", "type: Material\nshader: lit\ncolors: {_Color: \"#000000\"}\n");
    SceneObject& glow = Spawn(R"(
        name: Glow
        components: [{type: GlowScr, suluet: materials/glow, tarColor: "#FF0000", endColor: "#0000FF"}]
    )");
    // The component works on the loaded asset itself, so the test can read the colour here without
    // going through the object.
    Material& material = Assets::Load<Material>("materials/glow");
    glow.Get<GlowScr>()->Activate();
    // Checked at 0.32 s, 0.47 s and 1.27 s: the flash colour is reached, then held, and finally
    // gives way to the end colour. Exact comparison works because both ends must be hit and not
    // just approached.
    StepSeconds(0.32f);
    EXPECT_EQ(material.color(), Color(1, 0, 0, 1));
    StepSeconds(0.15f);
    EXPECT_EQ(material.color(), Color(1, 0, 0, 1)) << "it holds the flash for a moment";
    StepSeconds(0.8f);
    EXPECT_EQ(material.color(), Color(0, 0, 1, 1));
}

TEST_F(WorldObjects, ASeeThroughWallHoldsHalfASecondAfterTheViewClears) {
    SceneObject& wall = Spawn(R"(
        name: Wall
        components: [{type: SeeThroughObject, hiddenObj: Glass, shownObj: Solid}]
        children: [{name: Solid}, {name: Glass, active: false}]
    )");
    auto& see = *wall.Get<SeeThroughObject>();
    SceneObject& solid = wall.transform().GetChild(0).object();
    SceneObject& glass = wall.transform().GetChild(1).object();
    // Two seconds of asking every frame, four times the hold, show that a wall still in the way
    // doesn't flicker back while the requests go on.
    for (int frame = 0; frame < 120; ++frame) {
        see.Switch(true);
        Step();
        ASSERT_TRUE(glass.activeSelf()) << "frame " << frame;
        ASSERT_FALSE(solid.activeSelf());
    }
    StepSeconds(0.45f);
    EXPECT_TRUE(see.hidden());
    see.Switch(true);  // asked again: the hold starts over
    // This makes 0.9 s since the loop but only 0.45 s since the last request, so a hold that
    // hadn't restarted would have ended by now.
    StepSeconds(0.45f);
    EXPECT_TRUE(see.hidden());
    // 0.55 s after the last request the half second is over, and the two children swap back.
    StepSeconds(0.1f);
    EXPECT_FALSE(see.hidden());
    EXPECT_TRUE(solid.activeSelf());
    EXPECT_FALSE(glass.activeSelf());
}

}  // namespace
}  // namespace tf
