/*
 * Moves a skinned mesh from one body to another and checks that its bones are found by name, and
 * that a failed move leaves the target as it was. MakeBody builds a small skeleton and a renderer;
 * SkinnedMeshBuilder ties triangles to bones by index and fills the mesh. ComputeBoneMatrices
 * followed by SkinVertices then gives the points where the mesh would be drawn.
 */
#include "engine/animation/skinned_mesh.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tf {
namespace {

/// Two bodies with bones of the same names, placed differently.
class SkinnedMeshTest : public testing::AppTest {
protected:
    // Plain pointers into the scene; the struct owns nothing.
    struct Body {
        SceneObject* object;
        Transform* root;
        Transform* arm;
        SkinnedMeshRenderer* renderer;
    };

    Body MakeBody(const std::string& name, glm::vec3 armAt, float armYaw, const std::string& armName = "Arm") {
        SceneObject& object = Make(name);
        Transform& root = SceneObject::Create("Root", object.transform()).transform();
        Transform& arm = SceneObject::Create(armName, root).transform();
        arm.SetLocalPosition(armAt);
        arm.SetLocalRotation(Euler(0, armYaw, 0));
        SkinnedMeshRenderer& renderer = object.Add<SkinnedMeshRenderer>();
        renderer.SetRootBone(&root);
        return {&object, &root, &arm, &renderer};
    }
};

TEST_F(SkinnedMeshTest, MovingAMeshMatchesBonesByNameOnTheTarget) {
    Body outfit = MakeBody("Outfit", {1, 0, 0}, 0);
    // The order of this list sets the bone numbers: 0 is the root and 1 is the arm, which the part
    // below is attached to.
    SkinnedMeshBuilder builder(outfit.object->transform(), {outfit.root, outfit.arm});
    // A sleeve on the arm, given in the arm's own space.
    builder.AddPart(1, {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}, {}, {0, 1, 2});
    Mesh& sleeve = Mesh::Create("Sleeve");
    builder.Apply(sleeve);
    outfit.renderer->SetSharedMesh(&sleeve);
    // The mesh refers to bones by number, so the renderer needs them in the builder's order.
    outfit.renderer->SetBones(builder.bones());

    std::vector<glm::mat4> matrices;
    std::vector<glm::vec3> points;
    outfit.renderer->ComputeBoneMatrices(matrices);
    SkinVertices(*outfit.renderer->sharedMesh(), matrices, points);
    // The point is (0, 0, 1) in the arm's space and the arm sits at (1, 0, 0).
    EXPECT_NEAR(glm::distance(points[2], glm::vec3(1, 0, 1)), 0, 1e-5f) << "at rest the mesh sits where it was made";

    Body agent = MakeBody("Agent", {0, 2, 0}, 90);
    MoveSkinnedMesh(*outfit.renderer, *agent.renderer);
    ASSERT_EQ(agent.renderer->bones().size(), 2u);
    EXPECT_EQ(agent.renderer->bones()[1].get(), agent.arm);
    EXPECT_EQ(agent.renderer->sharedMesh(), outfit.renderer->sharedMesh());

    agent.renderer->ComputeBoneMatrices(matrices);
    SkinVertices(*agent.renderer->sharedMesh(), matrices, points);
    // The sleeve follows the agent's arm: raised to y 2 and turned to face +x.
    EXPECT_NEAR(glm::distance(points[0], glm::vec3(0, 2, 0)), 0, 1e-5f);
    // A yaw of 90 turns (0, 0, 1) into (1, 0, 0), and the arm's position adds 2 to y.
    EXPECT_NEAR(glm::distance(points[2], glm::vec3(1, 2, 0)), 0, 1e-5f);
}

TEST_F(SkinnedMeshTest, MissingBoneIsAClearErrorAndChangesNothing) {
    Body outfit = MakeBody("Outfit", {1, 0, 0}, 0);
    SkinnedMeshBuilder builder(outfit.object->transform(), {outfit.root, outfit.arm});
    // The triangle hangs on the root, which the other body does have. The move must still fail,
    // because the arm is in the bone list even though no vertex uses it.
    builder.AddPart(0, {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {}, {}, {0, 1, 2});
    Mesh& sleeve = Mesh::Create("Sleeve");
    builder.Apply(sleeve);
    outfit.renderer->SetSharedMesh(&sleeve);
    outfit.renderer->SetBones(builder.bones());

    Body other = MakeBody("Other", {0, 1, 0}, 0, "Wing");
    try {
        MoveSkinnedMesh(*outfit.renderer, *other.renderer);
        ADD_FAILURE() << "moved a mesh onto a body without its bones";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("no bone \"Arm\""), std::string::npos) << error.what();
    }
    // "Root" would be found before "Arm" is missed, so this holds only if the target is written
    // after the whole lookup has succeeded.
    EXPECT_EQ(other.renderer->sharedMesh(), nullptr);
    EXPECT_TRUE(other.renderer->bones().empty());

    // An inactive bone does not count either.
    Body sleeping = MakeBody("Sleeping", {0, 1, 0}, 0);
    sleeping.arm->object().SetActive(false);
    EXPECT_THROW(MoveSkinnedMesh(*outfit.renderer, *sleeping.renderer), std::runtime_error);
}

}  // namespace
}  // namespace tf
