/*
 * Builds meshes through the generator's shapes and through ProgressBarMesh, then compares
 * vertices, indices and texture coordinates with positions worked out by angle. The component
 * keeps its own vertex and index lists and passes them to the mesh held by the object's
 * MeshFilter. Rebuilds are detected by the mesh's version number, which changes when new geometry
 * is put in.
 */
#include "framework/meshes/mesh_generator.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/framework_fixture.h"
#include "framework/meshes/progress_bar_mesh.h"
#include "framework/variables/variables.h"
#include "support/expect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace tf {
namespace {

using testing::ExpectVecNear;

/// Builds whatever the test hands it, through the protected shapes and primitives.
class Shapes : public GeometryGenerator {
public:
    // Must be set before GenerateMesh is called, since calling an empty std::function throws.
    std::function<void(Shapes&)> build;
    using GeometryGenerator::AddQuadStrip;
    using GeometryGenerator::AddTriangle;
    using GeometryGenerator::GenerateCircle;
    using GeometryGenerator::GenerateRing;
    using GeometryGenerator::GenerateRingSector;

protected:
    void ConstructMesh() override { build(*this); }
};

// Angles run counter-clockwise from the x axis, so negative ones are clockwise: Polar(-90, 1) is
// (0, -1, 0).
glm::vec3 Polar(float degrees, float radius) {
    const float rad = degrees * 3.14159265f / 180;
    return {radius * std::cos(rad), radius * std::sin(rad), 0};
}

class MeshGeneratorTest : public testing::FrameworkTest {
protected:
    template <class T>
    T& Make(const char* name) {
        // The qualified call is needed because this template hides the base fixture's Make.
        SceneObject& object = FrameworkTest::Make(name);
        object.Add<MeshFilter>();
        object.Add<MeshRenderer>();
        return object.Add<T>();
    }
    static std::vector<int> Triangles(const Mesh& mesh) {
        const auto& list = mesh.triangles();
        return std::vector<int>(list.begin(), list.end());
    }
};

TEST_F(MeshGeneratorTest, ThePrimitivesJoinTheirVerticesAsFansStripsAndQuads) {
    Shapes& shapes = Make<Shapes>("Shapes");
    shapes.build = [](Shapes& s) {
        // Each call adds two vertices, and from the second call on a quad joins them to the
        // previous two. Three calls thus give 6 vertices but only two quads, or 12 indices.
        s.AddQuadStrip({0, 0, 0}, {0, 1, 0});
        s.AddQuadStrip({1, 0, 0}, {1, 1, 0});
        s.AddQuadStrip({2, 0, 0}, {2, 1, 0});
    };
    shapes.GenerateMesh(false);
    EXPECT_EQ(shapes.mesh()->vertexCount(), 6u);
    EXPECT_EQ(Triangles(*shapes.mesh()), (std::vector<int>{0, 1, 2, 0, 2, 3, 2, 3, 4, 2, 4, 5}));
    EXPECT_TRUE(shapes.mesh()->uv().empty());
    EXPECT_EQ(shapes.object().Get<MeshFilter>()->sharedMesh(), shapes.mesh()) << "the filter's own mesh";

    // Five rim points make four 90 degree steps, the last point at 360 falling on the first, so
    // the circle closes with four triangles round the centre vertex.
    shapes.build = [](Shapes& s) { s.GenerateCircle(1, 5); };
    shapes.GenerateMesh(false);
    ASSERT_EQ(shapes.verts.size(), 6u);
    ExpectVecNear(shapes.verts[0], glm::vec3(0));
    for (int k = 0; k < 5; ++k) ExpectVecNear(shapes.verts[k + 1], Polar(90.0f * k, 1), 1e-5f);
    EXPECT_EQ(Triangles(*shapes.mesh()), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}));
    EXPECT_EQ(shapes.maxVertices, 16) << "set for the next build";

    // A full ring's first quad reaches back a step before 0 and covers the last one.
    shapes.build = [](Shapes& s) { s.GenerateRing(1, 2, 5); };
    shapes.GenerateMesh(false);
    // Five quads of four vertices each, ending at 0, 90, 180, 270 and 360 degrees. Quads share no
    // vertices, which is why the second one's indices start at 4.
    ASSERT_EQ(shapes.verts.size(), 20u);
    ExpectVecNear(shapes.verts[0], Polar(-90, 1), 1e-5f);
    ExpectVecNear(shapes.verts[2], Polar(0, 2), 1e-5f);
    ExpectVecNear(shapes.verts[18], Polar(360, 2), 1e-4f);
    EXPECT_EQ(shapes.indices[6], 4);

    // A shape bigger than the room made for it still builds whole.
    shapes.maxVertices = 2;
    shapes.build = [](Shapes& s) { s.GenerateRingSector(1, 2, 0, 90, 10); };
    shapes.GenerateMesh(true);
    // Ten quads give 40 vertices and 60 indices. Passing true also fills in one texture coordinate
    // per vertex, where the builds with false left none.
    EXPECT_EQ(shapes.mesh()->vertexCount(), 40u);
    EXPECT_EQ(shapes.mesh()->triangles().size(), 60u);
    EXPECT_EQ(shapes.mesh()->uv().size(), 40u);
}

TEST_F(MeshGeneratorTest, AProgressRingSweepsBackFromZeroByItsValue) {
    ProgressBarMesh& ring = Make<ProgressBarMesh>("Ring");
    ring.R0 = 1;
    ring.R1 = 2;
    const std::uint64_t untouched = ring.mesh()->version();
    Step();
    EXPECT_EQ(ring.mesh()->version(), untouched) << "a value of 0 builds nothing";

    ring.value.SetValue(0.25f);
    Step();
    // 64 quads of four vertices and six indices. They span 63 steps, so the first quad starts and
    // ends at -90 degrees and has no width.
    ASSERT_EQ(ring.verts.size(), 256u);
    EXPECT_EQ(ring.indices.size(), 384u);
    EXPECT_EQ(ring.maxVertices, 257);
    for (int i = 0; i < 4; ++i) ExpectVecNear(ring.verts[i], Polar(-90, i == 1 || i == 2 ? 2 : 1), 1e-5f);
    ExpectVecNear(ring.verts[254], {2, 0, 0});
    ExpectVecNear(ring.verts[255], {1, 0, 0});
    // The outer vertex at (2, 0) maps to the right edge of the texture, while the inner one maps
    // to its very centre, although it lies at radius 1.
    EXPECT_NEAR(ring.uvs[254].x, 1, 1e-6f);
    EXPECT_NEAR(ring.uvs[254].y, 0.5f, 1e-6f);
    EXPECT_EQ(ring.uvs[255], glm::vec2(0.5f));
    ExpectVecNear(ring.mesh()->vertices()[254], {2, 0, 0});

    struct Case {
        float value;
        bool rebuilds;
    };
    ring.value.SetValue(0.5f);
    Step();
    // The value is compared with the last one built, not the last one set: 0.504 is 0.004 from 0.5
    // and is ignored, 0.506 is 0.006 away and rebuilds. A value of 1.5 is not clamped and sweeps
    // 540 degrees.
    for (const Case& c : {Case{0.504f, false}, Case{0.506f, true}, Case{1.5f, true}}) {
        const std::uint64_t before = ring.mesh()->version();
        ring.value.SetValue(c.value);
        Step();
        EXPECT_EQ(ring.mesh()->version() != before, c.rebuilds) << c.value;
    }
    // Vertex 130 is the outer far corner of quad 32, at -540 + 274.3, or about -265.7 degrees.
    ExpectVecNear(ring.verts[4 * 32 + 2], Polar(-540.0f + 540.0f * 32 / 63, 2), 1e-4f);  // swept from -540
}

TEST_F(MeshGeneratorTest, TheRingFollowsASharedValue) {
    // The asset file is written before the object is spawned, because the object's value refers to
    // it by path.
    WriteContent("variables/progress.yaml", "type: FloatVariable");
    SceneObject& object = Spawn(R"(
        name: Meter
        components:
          - type: MeshFilter
          - type: MeshRenderer
          - {type: ProgressBarMesh, R0: 0.5, R1: 1, value: {variable: variables/progress}}
    )");
    Assets::Load<FloatVariable>("variables/progress").SetValue(1);
    Step();
    const ProgressBarMesh& ring = *object.Get<ProgressBarMesh>();
    EXPECT_FLOAT_EQ(ring.valueOld, 1);
    // Vertex 6 is the outer far corner of the second quad, one step of 360 / 63 on from the start
    // at -360.
    ExpectVecNear(ring.verts[6], Polar(-360.0f + 360.0f / 63, 1), 1e-4f);
}

}  // namespace
}  // namespace tf
