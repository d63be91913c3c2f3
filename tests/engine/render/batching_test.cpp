/*
 * Draws small scenes and checks their pixels, draw calls and batches, mainly to show that static
 * batching saves calls without changing the picture. The batching tests build objects under one
 * root, draw, combine the root and draw again. The two pictures are compared byte for byte, so
 * nothing else in the scene may change between them. The remaining tests cover debug lines, with
 * and without the debug option, and the quality levels.
 */
#include "engine/render/debug_lines.h"
#include "engine/render/primitives.h"
#include "engine/render/render_service.h"
#include "engine/render/static_batching.h"
#include "render_fixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace tf {
namespace {

using testing::Near;
using testing::Pixel;

const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);
// Also the colour expected where nothing is drawn, in tests that give MakeCamera no colour of
// their own.
const Color kBlue(0, 0, 1, 1);

class Batching : public testing::RenderTest {
protected:
    // Returns a copy, so a result that is kept does not change with the next draw.
    RenderStats Stats() { return app().FindService<RenderService>()->stats(); }
};

TEST_F(Batching, StaticMeshesSharingAMaterialDrawInOneCallAndLookTheSame) {
    // All within one neighbourhood of the floor, which batches combine by.
    Camera& camera = MakeCamera({3.5f, 3.5f, -12}, {0, 0, 1});
    Material& red = Flat(kRed);
    std::vector<MeshRenderer*> cubes;
    SceneObject& root = Make("Level");
    for (int i = 0; i < 9; ++i) {
        // The integer division makes three rows of three, with centres at 1, 3.5 and 6 on both
        // axes. Cube 4 is thus the middle one at (3.5, 3.5) and cube 8 the corner at (6, 6), which
        // the checks below rely on.
        MeshRenderer& cube = MakeCube({1 + (i % 3) * 2.5f, 1 + (i / 3) * 2.5f, 0}, glm::vec3(1), kRed, &red);
        cube.isStatic = true;
        cube.transform().SetParent(&root.transform());
        cubes.push_back(&cube);
    }
    MeshRenderer& moving = MakeCube({3.5f, -1.5f, 0}, glm::vec3(1), kRed, &red);  // not static: left alone
    const Image before = Draw();
    // Read before combining, since the next draw brings new numbers.
    const int callsBefore = Stats().drawCalls;
    StaticBatching::Combine(root);
    ASSERT_EQ(StaticBatching::memberCount(), 9u);
    EXPECT_EQ(moving.batch(), nullptr);
    const Image after = Draw();
    EXPECT_EQ(Stats().drawCalls, 2) << "one for the batch, one for the cube that moves";
    EXPECT_GT(callsBefore, Stats().drawCalls);
    EXPECT_EQ(before.rgba, after.rgba) << "combining changes nothing on screen";

    // A hidden member leaves a hole; a moved or recoloured one draws on its own again.
    auto at = [&](glm::vec3 world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        // Draws anew on each call, so the pixel reflects the change made just before. Screen y
        // counts up from the bottom and image rows count down from the top, hence the flip: in a
        // picture 100 pixels high, y 10 is row 89.
        return Pixel(after.width ? Draw() : after, static_cast<int>(s.x), size_.y - 1 - static_cast<int>(s.y));
    };
    cubes[0]->SetEnabled(false);
    EXPECT_TRUE(Near(at({1, 1, 0}), kBlue));
    cubes[0]->SetEnabled(true);
    EXPECT_TRUE(Near(at({1, 1, 0}), kRed));
    cubes[4]->transform().SetPosition({3.5f, 8.5f, 0});
    EXPECT_TRUE(Near(at({3.5f, 3.5f, 0}), kBlue)) << "the moved cube is no longer drawn where it was combined";
    EXPECT_TRUE(Near(at({3.5f, 8.5f, 0}), kRed));
    cubes[8]->SetSharedMaterial(&Flat(kGreen));
    EXPECT_TRUE(Near(at({6, 6, 0}), kGreen));
}

TEST_F(Batching, SolidCombinedMeshesRunHighestFirstAndWideMeshesStayApart) {
    // A tile over its grout, the grout listed first as models list it, combined once with a solid
    // material and once with a see-through one; and a slab wider than a neighbourhood.
    MakeCamera({0, 6, -4}, {0, -1, 0.6f});
    MeshBuilder builder;
    // The grout lies 0.02 below the tile and comes first in the mesh, so highest-first order has
    // to swap the two.
    builder.Add(PrimitiveShape::Plane, {2, 0, 2}, glm::translate(glm::mat4(1), {0, -0.02f, 0}), kGreen);
    builder.Add(PrimitiveShape::Plane, {1.8f, 0, 1.8f}, glm::mat4(1), kRed);
    Mesh& tile = Mesh::Create("Tile");
    builder.Apply(tile);
    Material& solid = Material::Create("lit");
    Material& glass = Material::Create("lit_transparent");
    SceneObject& root = Make("Level");
    // Both objects share one mesh and differ in material and place, so any difference in triangle
    // order comes from the material.
    for (Material* material : {&solid, &glass}) {
        SceneObject& object = Make("Tile");
        object.transform().SetParent(&root.transform());
        object.transform().SetPosition({material == &solid ? -1.5f : 1.5f, 0, 0});
        object.Add<MeshFilter>().SetSharedMesh(&tile);
        MeshRenderer& renderer = object.Add<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        renderer.isStatic = true;
    }
    // The slab uses the same solid material as the first tile and is static under the same root,
    // so only its width of 40 can keep it out of the batch.
    MeshRenderer& slab = MakeCube({0, -1, 0}, {40, 1, 4}, kBlue, &solid);
    slab.isStatic = true;
    slab.transform().SetParent(&root.transform());
    const Image before = Draw();
    StaticBatching::Combine(root);
    EXPECT_EQ(slab.batch(), nullptr) << "wider than a neighbourhood, it draws on its own";
    ASSERT_EQ(StaticBatching::batches().size(), 2u);
    for (const auto& batch : StaticBatching::batches()) {
        const auto& v = batch->mesh->vertices();
        const auto& t = batch->mesh->triangles();
        // Two planes of two triangles each give 4 * 3 = 12 indices. Index 0 therefore belongs to
        // the plane drawn first and index 11 to the one drawn last, and their heights tell which
        // is which.
        ASSERT_EQ(t.size(), 12u);
        const float first = v[t[0]].y, last = v[t[11]].y;
        if (batch->material == &solid)
            EXPECT_GT(first, last) << "the tile before the grout it hides";
        else
            EXPECT_LT(first, last) << "see-through meshes keep their order, which decides the blend";
    }
    EXPECT_EQ(before.rgba, Draw().rgba) << "the order changes nothing on screen";
}

TEST_F(Batching, DebugLinesShowOnlyInADevelopmentRunAndExpire) {
    MakeCamera({0, 0, -5}, {0, 0, 1}, Color(0, 0, 0, 1));
    ASSERT_FALSE(app().options().debug);
    // The duration of 10 seconds rules out that the line is missing merely because it expired.
    DebugLines::Draw({-3, 0, 0}, {3, 0, 0}, kRed, 10);
    EXPECT_TRUE(DebugLines::lines().empty()) << "without --debug nothing is even kept";
    EXPECT_EQ(testing::CountInRow(Draw(), size_.y / 2, kRed), 0);
}

class DevelopmentRun : public testing::RenderTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which would otherwise run with the option still off.
        debug_ = true;
        RenderTest::SetUp();
    }
};

TEST_F(DevelopmentRun, DebugLinesAreDrawnForTheirDuration) {
    MakeCamera({0, 0, -5}, {0, 0, 1}, Color(0, 0, 0, 1));
    // The duration must outlast the second picture and be over by the end of the five further
    // draws.
    DebugLines::Draw({-3, 0, 0}, {3, 0, 0}, kRed, 0.05f);
    DebugLines::Draw({0, -3, 0}, {0, 3, 0}, kGreen);  // this frame only
    Image image = Draw();
    EXPECT_GT(testing::CountInRow(image, size_.y / 2, kRed, 60), size_.x / 2);
    // A one-pixel line down the middle lands in one of the two middle columns.
    auto green = [&](const Image& picture) {
        return testing::CountInColumn(picture, size_.x / 2 - 1, kGreen, 60) +
               testing::CountInColumn(picture, size_.x / 2, kGreen, 60);
    };
    EXPECT_GT(green(image), size_.y / 2);
    image = Draw();
    EXPECT_EQ(green(image), 0) << "a line without duration lasts one frame";
    EXPECT_GT(testing::CountInRow(image, size_.y / 2, kRed, 60), size_.x / 2);
    for (int i = 0; i < 5; ++i) image = Draw();
    EXPECT_EQ(testing::CountInRow(image, size_.y / 2, kRed, 60), 0) << "gone once its time is up";
}

TEST_F(Batching, EveryQualityLevelDrawsTheSameScene) {
    MakeCamera({0, 0, -5}, {0, 0, 1});
    MakeCube({0, 0, 0}, glm::vec3(1), kRed, &Flat(kRed));
    // High comes first and last, so returning to it from a lower level is checked as well.
    for (Quality level : {Quality::High, Quality::Low, Quality::Medium, Quality::High}) {
        app().SetQuality(level);
        const Image image = Draw();
        EXPECT_TRUE(Near(Pixel(image, size_.x / 2, size_.y / 2), kRed)) << static_cast<int>(level);
        // The pixel near the corner lies outside the cube and must show the background.
        EXPECT_TRUE(Near(Pixel(image, 1, 1), kBlue)) << static_cast<int>(level);
    }
}

}  // namespace
}  // namespace tf
