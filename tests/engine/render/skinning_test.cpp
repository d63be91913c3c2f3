/*
 * Renders small scenes off a camera and reads single pixels back to check skinning and shader
 * keywords. Each test builds a mesh by hand, gives it a material, calls Draw() and compares the
 * image at points that WorldToScreenPoint gives for known world positions. The camera has to exist
 * before those points are asked for, since they go through Camera::main(). Blue is the colour
 * expected wherever no mesh covers the pixel.
 */
#include "engine/render/primitives.h"
#include "render_fixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace tf {
namespace {

using testing::Near;
using testing::Pixel;

/// Stands in for a skinned renderer: a mesh bound to bones, placed by a palette of matrices.
class BoneDrivenRenderer : public Renderer {
public:
    // Not owned: the test points it at a mesh from Mesh::Create before drawing, and drawMesh()
    // hands it on as it is.
    Mesh* mesh = nullptr;
    std::vector<glm::mat4> bones;

    const Mesh* drawMesh() const override { return mesh; }
    std::span<const glm::mat4> bonePalette() const override { return bones; }
    Bounds bounds() const override { return Bounds(glm::vec3(0), glm::vec3(20)); }
};

class Skinning : public testing::RenderTest {};

TEST_F(Skinning, BonePalettePlacesTheVerticesOfASkinnedMesh) {
    MakeCamera({0, 0, -10}, {0, 0, 1});
    // Two cubes in one mesh, the left one on bone 0 and the right one on bone 1.
    MeshBuilder builder;
    builder.Add(PrimitiveShape::Box, glm::vec3(1), glm::translate(glm::mat4(1), {-1, 0, 0}), Color::kWhite);
    // Read between the two Add calls, so it is both the vertex count of the left cube and the
    // index of the right cube's first vertex.
    const std::size_t half = builder.vertexCount();
    builder.Add(PrimitiveShape::Box, glm::vec3(1), glm::translate(glm::mat4(1), {1, 0, 0}), Color::kWhite);
    Mesh& mesh = Mesh::Create("Figure");
    builder.Apply(mesh);
    std::vector<BoneWeight> weights(mesh.vertexCount());
    // Vertices below half keep the default weight, which the test relies on to mean bone 0. Only
    // the index is changed here, so the default weights must already count the first bone in full.
    for (std::size_t i = half; i < weights.size(); ++i) weights[i].boneIndex = glm::ivec4(1, 0, 0, 0);
    mesh.SetBoneWeights(weights);

    BoneDrivenRenderer& figure = Make("Figure").Add<BoneDrivenRenderer>();
    figure.mesh = &mesh;
    Material& red = Material::Create("lit");
    red.SetColor(Color(1, 0, 0, 1));
    figure.SetSharedMaterial(&red);
    // Bone 0 stays; bone 1 lifts its cube by two units.
    figure.bones = {glm::mat4(1), glm::translate(glm::mat4(1), {0, 2, 0})};
    const Image image = Draw();
    // All three points lie at z = -0.5, the face of a unit cube that is turned to the camera at z
    // = -10.
    const glm::vec3 left = Camera::main()->WorldToScreenPoint({-1, 0, -0.5f});
    const glm::vec3 lifted = Camera::main()->WorldToScreenPoint({1, 2, -0.5f});
    const glm::vec3 rest = Camera::main()->WorldToScreenPoint({1, 0, -0.5f});
    // Screen points count y upwards from the bottom while image rows count down from the top, so y
    // is flipped: y = 0 becomes row size_.y - 1.
    auto at = [&](glm::vec3 s) { return Pixel(image, static_cast<int>(s.x), size_.y - 1 - static_cast<int>(s.y)); };
    EXPECT_GT(at(left).x, 80);
    EXPECT_GT(at(lifted).x, 80);
    EXPECT_TRUE(Near(at(rest), Color(0, 0, 1, 1))) << "the right cube moved with its bone";
}

TEST_F(Skinning, AKeywordSwitchesPartOfTheShaderOn) {
    MakeCamera({0, 0, -5}, {0, 0, 1});
    // A quad whose first texture coordinate runs from 0 at its left edge to 1 at its right.
    Mesh& quad = Mesh::Create("Quad");
    quad.SetVertices({{-2, -1, 0}, {-2, 1, 0}, {2, 1, 0}, {2, -1, 0}});
    quad.SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    quad.SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    SceneObject& object = Make("Fade");
    object.Add<MeshFilter>().SetSharedMesh(&quad);
    Material& fade = Material::Create("unlit");
    fade.SetColor(Color::kWhite);
    object.Add<MeshRenderer>().SetSharedMaterial(&fade);
    // The samples sit 0.1 inside the edges at -2 and 2, so the texture coordinate there is 0.1 / 4
    // = 0.025 and 3.9 / 4 = 0.975, close to both ends without touching the border.
    const glm::vec3 nearEnd = Camera::main()->WorldToScreenPoint({-1.9f, 0, 0});
    const glm::vec3 farEnd = Camera::main()->WorldToScreenPoint({1.9f, 0, 0});
    auto at = [&](const Image& image, glm::vec3 s) {
        return Pixel(image, static_cast<int>(s.x), size_.y - 1 - static_cast<int>(s.y));
    };
    Image image = Draw();
    EXPECT_TRUE(Near(at(image, nearEnd), Color::kWhite));
    EXPECT_TRUE(Near(at(image, farEnd), Color::kWhite));
    fade.EnableKeyword("DISTANCE_FADE");
    image = Draw();
    EXPECT_TRUE(Near(at(image, nearEnd), Color::kWhite));
    EXPECT_TRUE(Near(at(image, farEnd), Color(0, 0, 1, 1), 20)) << "faded out towards the far edge";
    fade.DisableKeyword("DISTANCE_FADE");
    // Drawn again after the keyword is off, to show that the switch works both ways on the same
    // material.
    EXPECT_TRUE(Near(at(Draw(), farEnd), Color::kWhite));
}

}  // namespace
}  // namespace tf
