/*
 * Knocks over an agent made from the game's template with one hard push to the chest and looks at
 * it four seconds later. By then it must be at rest, still in one piece, and lying on the floor
 * behind the spot where it stood. The skeleton asset serves as the measure: its rest offsets give
 * the distance that must remain between a bone and its parent.
 */
#include "engine/animation/ragdoll.h"
#include "engine/animation/skeleton.h"
#include "engine/content/asset.h"
#include "engine/content/templates.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

/// The shipped agent knocked over on a floor.
class FigureRagdoll : public testing::AppTest {
protected:
    void SetUp() override {
        options_.contentDir = TF_GAME_CONTENT;
        AppTest::SetUp();
    }
};

TEST_F(FigureRagdoll, AKnockedDownFigureComesToRestInOnePiece) {
    Spawn("name: Floor\nposition: [0, -0.5, 0]\ncomponents:\n  - {type: BoxCollider, size: [30, 1, 30]}\n");
    SceneObject& agent = SceneObject::Instantiate(Templates::Get("templates/agent"), {0, 0, 0}, Euler(0, 0, 0));
    const Skeleton& skeleton = Assets::Load<Skeleton>("skeletons/figure");
    Step(3);

    Ragdoll& ragdoll = *agent.Get<Ragdoll>();
    ragdoll.SetSimulated(true);
    // Shot from the front: thrown back and up.
    for (const Ragdoll::Part& part : ragdoll.parts())
        if (part.bone->object().name() == "Chest") part.rigidbody->AddForce({1, 8, -30}, ForceMode::Impulse);
    StepSeconds(4);
    EXPECT_TRUE(ragdoll.atRest());

    for (const Skeleton::Bone& bone : skeleton.bones()) {
        // The root has no parent to measure against, and its negative index must not reach the
        // lookup below.
        if (bone.parent < 0) continue;
        const Transform* at = agent.transform().FindDeep(bone.name);
        const Transform* parent = agent.transform().FindDeep(skeleton.bones()[bone.parent].name);
        ASSERT_TRUE(at && parent) << bone.name;
        // Turning a bone does not change its distance to its parent, so the rest length holds in
        // whatever pose the figure lands. This walks the skeleton's bones and not the ragdoll's
        // parts, so bones without a body are covered too.
        EXPECT_NEAR(glm::distance(at->position(), parent->position()), glm::length(bone.position), 0.05f)
            << bone.name << " came apart from " << parent->object().name();
    }
    for (const Ragdoll::Part& part : ragdoll.parts()) {
        EXPECT_LT(glm::length(part.rigidbody->velocity()), 0.05f) << part.bone->object().name() << " still moves";
        EXPECT_LT(glm::length(part.rigidbody->angularVelocity()), 0.3f) << part.bone->object().name() << " still turns";
    }
    // The agent started at the origin and the push was mainly along -z, hence a negative z here.
    const glm::vec3 hips = ragdoll.rootBone()->position();
    EXPECT_LT(hips.y, 0.4f) << "the figure should lie on the floor";
    EXPECT_GT(hips.y, 0.0f) << "the figure fell through the floor";
    EXPECT_LT(hips.z, -0.3f) << "the shot threw it back";
}

}  // namespace
}  // namespace tf
