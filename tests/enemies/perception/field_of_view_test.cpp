/*
 * Checks the mesh that a guard's view cone builds from rays: vertex 0 is the origin, the others
 * are ray ends, and the first texture coordinate is the distance as a share of the radius. The
 * fixture makes a cone with chosen radius, angle and ray density, and walls for it to hit. A step
 * then rebuilds the mesh, which the tests read back in the cone's local space.
 */
#include "enemies/perception/field_of_view.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "support/game_fixture.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

class FieldOfViewTest : public testing::GameTest {
protected:
    FieldOfView& MakeCone(float radius, float angle, float resolution) {
        SceneObject& object = Make("Cone");
        MeshFilter& filter = object.Add<MeshFilter>();
        object.Add<MeshRenderer>();
        FieldOfView& cone = object.Add<FieldOfView>();
        cone.viewMeshFilter = Ref<MeshFilter>(&filter);
        cone.viewRadius = radius;
        cone.viewAngle = angle;
        cone.meshResolution = resolution;
        // Every layer blocks the view, so the test walls need no layer of their own.
        cone.obstacleMask = kAllLayers;
        // Called by hand once the fields above are set, so the cone starts from these values.
        cone.Init();
        return cone;
    }
    void MakeWall(glm::vec3 position, glm::vec3 size) {
        SceneObject& wall = Make("Wall");
        wall.transform().SetPosition(position);
        wall.Add<BoxCollider>().SetSize(size);
    }
};

TEST_F(FieldOfViewTest, AConeThatMeetsNoWallIsARegularFanFadingToItsRim) {
    // 45 degrees at half a ray per degree is 22.5 steps, which ties to 22: 23 rays.
    FieldOfView& cone = MakeCone(4, 45, 0.5f);
    // The quarter turn shows that vertices are local: the expected x values below do not change
    // with the object's yaw.
    cone.transform().SetEulerAngles({0, 90, 0});
    Step();
    const Mesh& mesh = *cone.viewMesh();
    ASSERT_EQ(mesh.vertexCount(), 24u);
    // 23 rays leave 22 gaps, each filled by one triangle of three indices.
    EXPECT_EQ(mesh.triangles().size(), 22u * 3);
    EXPECT_EQ(mesh.vertices()[0], glm::vec3(0));
    EXPECT_EQ(mesh.uv()[0], glm::vec2(0));
    for (std::size_t k = 1; k < mesh.vertexCount(); ++k) {
        EXPECT_NEAR(glm::length(mesh.vertices()[k]), 4, 1e-4f);
        EXPECT_NEAR(mesh.uv()[k].x, 1, 1e-5f);
    }
    // Local space: the first ray is half the angle to the left of the cone's own front.
    EXPECT_NEAR(mesh.vertices()[1].x, 4 * std::sin(glm::radians(-22.5f)), 1e-4f);
    EXPECT_NEAR(mesh.vertices()[23].x, 4 * std::sin(glm::radians(22.5f)), 1e-4f);
}

TEST_F(FieldOfViewTest, AWallCutsTheFanAndItsCornersAreRefined) {
    MakeWall({0, 0, 2.5f}, {1, 2, 1});  // near face 2 ahead, 0.5 to each side
    FieldOfView& cone = MakeCone(4, 60, 0.2f);
    // Allows the search for wall edges between neighbouring rays; the 13 regular rays alone, five
    // degrees apart, would step over the corners.
    cone.edgeResolveIterations = 6;
    Step();
    const Mesh& mesh = *cone.viewMesh();
    ASSERT_GT(mesh.vertexCount(), 14u) << "13 rays and the origin, and edge points besides";
    int cut = 0;
    for (std::size_t k = 1; k < mesh.vertexCount(); ++k) {
        const glm::vec3 v = mesh.vertices()[k];
        const float dst = glm::length(v);
        EXPECT_NEAR(mesh.uv()[k].x, dst / 4, 1e-4f);
        // Points between 0.45 and 0.6 go unchecked, since the edge search puts points on both
        // sides of the corner at 0.5.
        if (std::abs(v.x) < 0.45f) {
            EXPECT_LE(v.z, 2.0001f) << "nothing is drawn behind the wall";
            ++cut;
        } else if (std::abs(v.x) > 0.6f) {
            EXPECT_NEAR(dst, 4, 1e-4f);
        }
    }
    // The rays at 0, 5 and 10 degrees to each side meet the near face; the outermost land at 2 *
    // tan(10) = 0.35, inside the 0.45 band.
    EXPECT_GE(cut, 3);
    // The edge search closes in on the corner at 0.5 to each side.
    bool nearCorner = false;
    // Without refinement the closest points would be at about 0.35, on the wall, and 4 * sin(15) =
    // 1.04, past it. Neither is within 0.06 of the corner, so a match proves an added edge point.
    for (const glm::vec3& v : mesh.vertices())
        if (std::abs(std::abs(v.x) - 0.5f) < 0.06f && v.z > 1.9f) nearCorner = true;
    EXPECT_TRUE(nearCorner);
}

TEST_F(FieldOfViewTest, AConeWithNoRaysPerDegreeStillCastsOneStep) {
    // 50 degrees times 0 gives no steps at all, yet three vertices are expected: the origin and
    // the two border rays of a single step.
    FieldOfView& cone = MakeCone(3, 50, 0);
    Step();
    const Mesh& mesh = *cone.viewMesh();
    ASSERT_EQ(mesh.vertexCount(), 3u);
    for (std::size_t k = 1; k < 3; ++k) EXPECT_NEAR(glm::length(mesh.vertices()[k]), 3, 1e-4f);
}

TEST_F(FieldOfViewTest, DirectionsAreFloorVectorsOfAYawGlobalOrTurnedByTheObject) {
    FieldOfView& cone = MakeCone(4, 60, 1);
    // With the object turned by 90 degrees, a yaw of 0 still means +Z as a global angle but +X as
    // a local one.
    cone.transform().SetEulerAngles({0, 90, 0});
    const glm::vec3 global = cone.DirFromAngle(0, true);
    EXPECT_NEAR(global.z, 1, 1e-6f);
    const glm::vec3 local = cone.DirFromAngle(0, false);
    EXPECT_NEAR(local.x, 1, 1e-5f);
    EXPECT_NEAR(local.z, 0, 1e-5f);
    EXPECT_EQ(local.y, 0);
}

}  // namespace
}  // namespace tf
