/*
 * Checks laser beams against a real wall collider, then the timed grow and shrink, and last a
 * button that switches the trap off. The timing tests call TimersUpdate to advance the clock and
 * then UpdateLasers to bring the beam to the matching length, which is read back in world units.
 */
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/devices/device_disabler.h"
#include "flow/devices/lasers_trap.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// A trap with one beam that looks along +z from a scaled holder, and a wall 4 units ahead.
class Lasers : public testing::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Written before the spawns below, whose text names the Walls layer and both materials.
        WriteContent("layers.yaml",
                     "names: {0: Default, 8: Character, 9: CharacterBones, 10: Walls, 20: GlassShards2}\n");
        WriteContent("materials/on.yaml", "type: Material\nshader: lit\n");
        WriteContent("materials/off.yaml", "type: Material\nshader: lit\n");
        // The near face is at z 3.9: the centre at 4 less half the depth of 0.2.
        wall = &Spawn(
            "name: Wall\nlayer: Walls\nposition: [0, 0.5, 4]\ncomponents: [{type: BoxCollider, size: [4, 1, 0.2]}]\n");
        trap = Spawn(R"(
            name: Trap
            position: [0, 0.5, 0]
            scale: [1, 1, 2]
            components:
              - {type: LasersTrap, activateTime: 0.2, deactivatedWires: [Wire:MeshRenderer], activatedMat: materials/on,
                 deactivatedMat: materials/off}
            children:
              - name: Beam
                components: [{type: LaserElement, laserTransform: Model, collisionMask: [Walls], laserMaxLen: 10}]
                children: [{name: Model}]
              - {name: Wire, components: [{type: MeshRenderer, materials: [materials/on]}]}
        )")
                   .Get<LasersTrap>();
        Step(2);
        beam = trap->lasers.at(0).get();
    }
    // The beam's length in the world.
    float Length() const { return beam->laserTransform->lossyScale().z * beam->referenceLaserLength; }

    SceneObject* wall = nullptr;
    LasersTrap* trap = nullptr;
    LaserElement* beam = nullptr;
};

TEST_F(Lasers, ABeamReachesTheWallWhateverItsParentsScale) {
    EXPECT_NEAR(Length(), LaserElement::kOffLength, 1e-4f) << "beams start switched off";
    // This call both returns what was hit and resizes the beam, so the off length has to be read
    // before it.
    EXPECT_NE(beam->GetCollisionAndUpdateLength(), nullptr);
    // The trap's z scale is 2, so a beam that ignored it would measure 7.8 here.
    EXPECT_NEAR(Length(), 3.9f, 0.02f);
}

TEST_F(Lasers, ABeamThatMeetsNothingRunsItsFullReach) {
    SceneObject::Destroy(*wall);
    Step();
    EXPECT_EQ(beam->GetCollisionAndUpdateLength(), nullptr);
    // The reach counts in world units too: 10, not 20 under the doubled scale.
    EXPECT_NEAR(Length(), beam->laserMaxLen, 0.01f);
}

TEST_F(Lasers, BeamsGrowAndShrinkOverTheActivationTimeAndAJamRestartsTheGrow) {
    // 0.1 of the 0.2 activation time is half, so 1.95 of 3.9 units.
    trap->TimersUpdate(0.1f);
    trap->UpdateLasers();
    EXPECT_NEAR(Length(), 3.9f * 0.5f, 0.03f) << "half grown";
    // The total of 0.3 runs past the activation time, and the beam stops at full length.
    trap->TimersUpdate(0.2f);
    trap->UpdateLasers();
    EXPECT_NEAR(Length(), 3.9f, 0.03f);

    trap->JamOff();
    EXPECT_EQ(trap->deactivatedWires[0]->sharedMaterial(), trap->deactivatedMat.get()) << "the wires go dark";
    EXPECT_EQ(trap->activatedPercentage, 0.f);
    // The percentage restarted at 0 while the beam was still full, so 0.05 of 0.2 takes off a
    // quarter and leaves about 2.93.
    trap->TimersUpdate(0.05f);
    trap->UpdateLasers();
    EXPECT_NEAR(Length(), 3.9f * 0.75f, 0.03f) << "a quarter shrunk";

    trap->JamOn();
    EXPECT_EQ(trap->activatedPercentage, 0.f) << "the grow starts again from nothing";
    EXPECT_EQ(trap->deactivatedWires[0]->sharedMaterial(), trap->activatedMat.get());
    // The beam stood at three quarters when the jam came, yet a quarter of the time now gives
    // about 0.98: growth does not resume from the old length.
    trap->TimersUpdate(0.05f);
    trap->UpdateLasers();
    EXPECT_NEAR(Length(), 3.9f * 0.25f, 0.03f);

    trap->PowerOff();
    trap->TimersUpdate(0.3f);
    trap->UpdateLasers();
    EXPECT_NEAR(Length(), LaserElement::kOffLength, 1e-4f) << "fully shrunk beams are off";
}

TEST_F(Lasers, AButtonPassesOverATargetThatIsNoDeviceAndSwitchesOffTheRest) {
    SceneObject& crate = Spawn("name: Crate\n");
    DeviceDisabler& button = *Spawn("name: Button\ncomponents: [{type: DeviceDisabler}]\n").Get<DeviceDisabler>();
    // The crate comes first, so a loop that gave up at a target without a device would leave the
    // trap powered.
    button.disableTargets = {Ref<SceneObject>(&crate), Ref<SceneObject>(&trap->object())};
    Step();
    button.Disable();
    EXPECT_FALSE(trap->powered);
    EXPECT_EQ(trap->deactivatedWires[0]->sharedMaterial(), trap->deactivatedMat.get());
}

}  // namespace
}  // namespace tf
