/*
 * Checks each content model for size and visibility, then draws a whole level of rooms, guards and
 * effects and checks the draw calls and the agent's place in the picture. Build creates the scene
 * through Place, Built and Wall and leaves the agent's position in agentPosition_ for the test.
 * Static batching has to come after Build and before the frames that are measured. With
 * TF_SHOWCASE_FRAMES set, the same scene also serves to time frames at three quality levels.
 */
#include "engine/content/asset.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/particles.h"
#include "engine/render/primitives.h"
#include "engine/render/quality.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/resources.h"
#include "engine/render/static_batching.h"
#include "engine/render/text_mesh.h"
#include "render_fixture.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>

namespace tf {
namespace {

using testing::Pixel;

Model& LoadModel(const std::string& name) {
    return Assets::Load<Model>("models/" + name);
}

class Models : public testing::RenderTest {};

TEST_F(Models, EveryContentModelLoadsBuildsLowPolyAndDraws) {
    Camera& camera = MakeCamera({0, 2.5f, -3.5f}, glm::vec3(0, -1.5f, 3.5f), Color(0, 0, 1, 1));
    SceneObject& sun = Make("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.Add<Light>().intensity = 0.6f;
    (void)camera;
    SceneObject& holder = Make("Model");
    // One object shows all models in turn; swapping its mesh below replaces the last model, so no
    // two are in the picture together.
    MeshFilter& filter = holder.Add<MeshFilter>();
    holder.Add<MeshRenderer>();
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir() / "models")) {
        // Skips other files in the folder; the file name without its extension is the name
        // LoadModel takes.
        if (entry.path().extension() != ".yaml") continue;
        const std::string name = entry.path().stem().string();
        Model& model = LoadModel(name);
        // Stops the test here, because the checks that follow mean nothing for a model without
        // parts.
        ASSERT_FALSE(model.parts.empty()) << name;
        // The list holds three vertex indices for each triangle.
        const std::size_t triangles = model.triangles().size() / 3;
        EXPECT_GT(triangles, 10u) << name;
        EXPECT_LT(triangles, 2000u) << name << " is not low-poly";
        EXPECT_LT(model.bounds().size().y, 2.6f) << name << " is taller than a room";
        filter.SetSharedMesh(&model);
        const Image image = Draw();
        // Counts pixels that differ from the blue background, so a model of any colour other than
        // that blue is noticed. The limit of 200 is under 2 percent of the window's 12288 pixels.
        int drawn = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) drawn += testing::Near(Pixel(image, x, y), Color(0, 0, 1, 1)) ? 0 : 1;
        EXPECT_GT(drawn, 200) << name;
        ++checked;
    }
    // Guards against an empty or wrong folder, where the loop would check nothing and the test
    // would still pass.
    EXPECT_GE(checked, 5);
}

/// A level-sized scene in the offices' colours: rooms with floors and walls, furniture, guards
/// with their vision cones, the agent, the exit and the street far below.
class Showcase : public testing::RenderTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp, which creates the window from it.
        size_ = {540, 960};
        RenderTest::SetUp();
    }

    MeshRenderer& Place(Mesh& mesh, glm::vec3 position, float yaw, Material* material = nullptr, bool isStatic = true) {
        SceneObject& object = Make(mesh.name());
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles({0, yaw, 0});
        object.Add<MeshFilter>().SetSharedMesh(&mesh);
        MeshRenderer& renderer = object.Add<MeshRenderer>();
        // Without a material the renderer keeps the one it has by default, as the furniture does.
        if (material) renderer.SetSharedMaterial(material);
        // Static objects may be merged by the batching step, so whatever could move, such as
        // guards, is placed with false.
        renderer.isStatic = isStatic;
        return renderer;
    }

    Mesh& Built(const std::string& name, const std::function<void(MeshBuilder&)>& build) {
        // The builder lives just for this call: the callback adds shapes to it, and Apply moves
        // the result into a mesh that outlasts it.
        MeshBuilder builder;
        build(builder);
        Mesh& mesh = Mesh::Create(name);
        builder.Apply(mesh);
        return mesh;
    }

    static glm::mat4 At(glm::vec3 position) { return glm::translate(glm::mat4(1), position); }

    /// A wall from `a` to `b` on the floor: body, darker skirting, lighter cap.
    Mesh& Wall(float length) {
        // The wall runs along z, centred on its origin, and stands on y = 0. The body reaches 1.8,
        // the wider skirting covers the lowest 0.14, and the cap sits on top from 1.80 to 1.86,
        // slightly longer than the body so that it overhangs the ends.
        return Built("Wall", [&](MeshBuilder& b) {
            b.Add(PrimitiveShape::BeveledBox, {0.3f, 1.8f, length}, At({0, 0.9f, 0}), Color::Hex("#5B6F9C"), 0,
                  {0.03f, 12});
            b.Add(PrimitiveShape::Box, {0.34f, 0.14f, length}, At({0, 0.07f, 0}), Color::Hex("#3E4C70"));
            b.Add(PrimitiveShape::BeveledBox, {0.36f, 0.06f, length + 0.04f}, At({0, 1.83f, 0}), Color::Hex("#A9B8D6"),
                  0, {0.02f, 12});
        });
    }

    void Build() {
        RenderSettings& settings = RenderSettings::current();
        settings.ambientSkyColor = Color::Hex("#97A0B2");
        settings.ambientEquatorColor = Color::Hex("#7E8292");
        settings.ambientGroundColor = Color::Hex("#55555F");
        settings.fog = true;
        settings.fogMode = FogMode::Linear;
        settings.fogColor = Color::Hex("#B9C8DA");
        // The camera stands 17 units from its target, so the play area around the agent stays
        // clear and the fog begins behind it.
        settings.fogStartDistance = 24;
        settings.fogEndDistance = 70;

        SceneObject& sun = Make("Sun");
        sun.transform().SetEulerAngles({52, -35, 0});
        Light& light = sun.Add<Light>();
        light.color = Color::Hex("#FFF4E0");
        light.intensity = 0.52f;
        light.shadowStrength = 0.6f;

        Material& lit = Material::Create("lit");
        const float width = 12;
        // Floors that change by room: tiles, planks, carpet.
        const Color floors[][2] = {{Color::Hex("#C9D6E3"), Color::Hex("#BCCADB")},
                                   {Color::Hex("#D8C3A5"), Color::Hex("#CDB594")},
                                   {Color::Hex("#9FB3C8"), Color::Hex("#9FB3C8")},
                                   {Color::Hex("#C9D6E3"), Color::Hex("#B7C6D8")}};
        // Each room is 12 units wide and 10 deep, and room n covers z from 10n to 10n + 10. A
        // whole room's floor goes into one mesh, so it costs one object and not 120 or more.
        for (int room = 0; room < 4; ++room) {
            Mesh& floor = Built("Floor", [&](MeshBuilder& b) {
                for (int z = 0; z < 10; ++z)
                    for (int x = 0; x < 12; ++x) {
                        const bool planks = room == 1;
                        const glm::vec3 size = planks ? glm::vec3(0.98f, 0.1f, 0.48f) : glm::vec3(0.96f, 0.1f, 0.96f);
                        // A plank is half a unit deep, so it takes two rows to fill the square
                        // that one tile covers.
                        const int rows = planks ? 2 : 1;
                        // The second plank at x = 0, z = 0 of room 1 has its centre at (-5.5, 0,
                        // 10.75) and takes colour (0 + 0 + 1) % 2 = 1. Shapes are a little smaller
                        // than their cells, and the grout, 0.01 lower, shows through the gaps.
                        // Room 2 lists the same colour twice and so looks plain.
                        for (int r = 0; r < rows; ++r)
                            b.Add(PrimitiveShape::Plane, size,
                                  At({x - width / 2 + 0.5f, 0, z + room * 10.0f + (planks ? 0.25f + r * 0.5f : 0.5f)}),
                                  floors[room][(x + z + r) % 2]);
                    }
                // The grout between the tiles.
                b.Add(PrimitiveShape::Plane, {width, 0, 10}, At({0, -0.01f, room * 10.0f + 5}), Color::Hex("#8F9BAD"));
            });
            // Floors only receive shadows: nothing lies below them.
            Place(floor, {0, 0, 0}, 0, &lit).castShadows = false;
        }
        // Outer walls with posts, and inner walls with doorways.
        Mesh& side = Wall(2.0f);
        // Twenty pieces of 2 units with centres at z = 1, 3, up to 39 close both sides of the four
        // rooms from 0 to 40.
        for (int i = 0; i < 20; ++i) {
            Place(side, {-width / 2, 0, i * 2.0f + 1}, 0, &lit);
            Place(side, {width / 2, 0, i * 2.0f + 1}, 0, &lit);
        }
        // The same wall piece, turned by 90 degrees when placed so that it runs along x.
        Mesh& cross = Wall(2.0f);
        for (int room = 1; room < 4; ++room)
            for (int i = 0; i < 6; ++i) {
                // Pieces 2 and 3 would have their centres at x = -1 and 1, so leaving them out
                // opens a doorway from x = -2 to 2.
                if (i == 2 || i == 3) continue;  // the doorway
                Place(cross, {i * 2.0f - width / 2 + 1, 0, room * 10.0f}, 90, &lit);
            }
        // The wall at z = 0 has no doorway, so all six pieces are placed.
        for (int i = 0; i < 6; ++i) Place(cross, {i * 2.0f - width / 2 + 1, 0, 0}, 90, &lit);
        // Pillars to make up a level's count of walls.
        Mesh& pillar = Wall(0.6f);
        // Odd and even pillars take opposite sides, and z grows by 0.65 each time, from 0.8 to
        // 39.15, so they line the whole level.
        for (int i = 0; i < 60; ++i) Place(pillar, {(i % 2 ? 4.8f : -4.8f), 0, 0.8f + i * 0.65f}, 0, &lit);

        // Furniture.
        std::map<std::string, Model*> models;
        // Each model is loaded once, and its placements share the same mesh.
        for (const char* name : {"desk", "office_chair", "sofa", "plant", "server_rack", "shelf", "bar_counter"})
            models[name] = &LoadModel(name);
        for (int i = 0; i < 4; ++i) {
            // i % 2 picks the column and i / 2, a whole-number division, the row: i = 3 puts the
            // desk at (3, 0, 6), with its chair 0.7 in front of it and turned round.
            Place(*models["desk"], {-3.0f + (i % 2) * 6, 0, 3.0f + (i / 2) * 3}, 0);
            Place(*models["office_chair"], {-3.0f + (i % 2) * 6, 0, 2.3f + (i / 2) * 3}, 180);
        }
        Place(*models["sofa"], {-3.5f, 0, 13}, 90);
        Place(*models["sofa"], {3.5f, 0, 16}, -90);
        for (int i = 0; i < 8; ++i) Place(*models["plant"], {(i % 2 ? 5.3f : -5.3f), 0, 1.0f + i * 5}, 0);
        for (int i = 0; i < 5; ++i) Place(*models["server_rack"], {-5.2f, 0, 21.0f + i * 0.8f}, 90);
        for (int i = 0; i < 3; ++i) Place(*models["shelf"], {5.6f, 0, 12.0f + i * 1.4f}, -90);
        Place(*models["bar_counter"], {0, 0, 35}, 0);

        // The street far below, so the view never ends in a void.
        Mesh& street = Built("Street", [&](MeshBuilder& b) {
            // The slab is 1 thick around y = -40.5, so its top lies at -40, the level on which the
            // road and the houses are built.
            b.Add(PrimitiveShape::Box, {300, 1, 300}, At({0, -40.5f, 20}), Color::Hex("#8D96A0"));
            // The road rises 0.1 above the slab, and the stripes below end 0.05 higher still, so
            // that no two surfaces share a height and flicker.
            b.Add(PrimitiveShape::Box, {14, 0.1f, 300}, At({-20, -39.95f, 20}), Color::Hex("#4B525C"));
            for (int i = 0; i < 30; ++i)
                b.Add(PrimitiveShape::Box, {0.4f, 0.1f, 3}, At({-20, -39.9f, -130.0f + i * 10}), Color::Hex("#F2F2E6"));
            // The height is 10 to 34 units and the centre lies half of it above -40, so each house
            // stands on the street. The tallest, at i % 5 = 4, ends at y = -6, below the floors of
            // the level.
            for (int i = 0; i < 24; ++i) {
                const float x = (i % 2 ? 18.0f : -40.0f) + (i % 3) * 7, z = -40.0f + (i / 2) * 12;
                b.Add(PrimitiveShape::BeveledBox, {8, 10.0f + (i % 5) * 6, 8}, At({x, -40 + 5.0f + (i % 5) * 3, z}),
                      i % 3 ? Color::Hex("#C7CFD9") : Color::Hex("#AEB9C6"), 0, {0.3f, 12});
            }
        });
        Place(street, {0, 0, 0}, 0, &lit).castShadows = false;

        // Guards in warm colours with pale yellow cones that fade with distance; one aims in red.
        Mesh& guardBody = Built("Guard", [&](MeshBuilder& b) {
            b.Add(PrimitiveShape::Capsule, {0.55f, 1.2f, 0.45f}, At({0, 0.6f, 0}), Color::Hex("#E8833A"), 0, {0, 10});
            b.Add(PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}, At({0, 1.45f, 0}), Color::Hex("#F1C7A1"), 0, {0, 10});
            b.Add(PrimitiveShape::Cylinder, {0.52f, 0.12f, 0.52f}, At({0, 1.66f, 0}), Color::Hex("#B5402F"), 0,
                  {0, 10});
        });
        // Makes an empty mesh; its vertices are filled in by hand below, because the fan needs its
        // own texture coordinates.
        Mesh& cone = Built("Cone", [&](MeshBuilder&) {});
        {
            // Vertex 0 is the tip at the guard, and the points of the arc follow from index 1.
            std::vector<glm::vec3> vertices{{0, 0, 0}};
            std::vector<glm::vec2> uv{{0, 0}};
            std::vector<std::uint32_t> triangles;
            const int steps = 30;
            for (int k = 0; k <= steps; ++k) {
                // Goes from -30 to 30 degrees in steps of 2, measured from z, the guard's forward
                // direction.
                const float angle = glm::radians(-30.0f + 60.0f * static_cast<float>(k) / steps);
                vertices.push_back({std::sin(angle) * 4.5f, 0, std::cos(angle) * 4.5f});
                // The coordinates are 0 at the tip and 1 along the arc, so their value between the
                // two tells how far a point is from the guard.
                uv.push_back({1, 1});
                // There are 31 points on the arc but 30 triangles, so the last point starts none;
                // its triangle would use a vertex that does not exist. The last one, at k = 29,
                // joins vertices 0, 30 and 31.
                if (k < steps)
                    triangles.insert(triangles.end(),
                                     {0, static_cast<std::uint32_t>(k + 1), static_cast<std::uint32_t>(k + 2)});
            }
            cone.SetVertices(vertices);
            cone.SetUVs(uv);
            cone.SetTriangles(triangles);
        }
        Material& calm = Material::Create("unlit");
        calm.EnableKeyword("DISTANCE_FADE");
        calm.SetColor(Color(1.0f, 0.93f, 0.55f, 0.5f));
        // Copied after the keyword is switched on, so only the colour remains to be set. A copy is
        // needed because changing calm itself would recolour all the cones.
        Material& aggro = Material::Copy(calm);
        aggro.SetColor(Color(1.0f, 0.25f, 0.2f, 0.55f));
        const glm::vec3 guards[] = {{-2, 0, 7}, {3, 0, 9},   {-3, 0, 15},  {2, 0, 18},  {0, 0, 24}, {-3, 0, 28},
                                    {3, 0, 31}, {-1, 0, 36}, {2.5f, 0, 4}, {-4, 0, 20}, {4, 0, 26}, {0, 0, 38}};
        for (int i = 0; i < 12; ++i) {
            // Turns each guard by a further 47 degrees, so that they face different ways. Guard
            // and cone share the yaw, which keeps the cone in front of the body.
            const float yaw = 150.0f + i * 47.0f;
            Place(guardBody, guards[i], yaw, &lit, false);
            // Raised by 0.03 because the floor lies at y = 0, and two surfaces at one height would
            // flicker. The second guard gets the red cone.
            MeshRenderer& fan = Place(cone, guards[i] + glm::vec3(0, 0.03f, 0), yaw, i == 1 ? &aggro : &calm, false);
            // A cone stands for sight, not for a solid thing, so it must not darken the floor.
            fan.castShadows = false;
        }
        // The agent: the one dark figure, with a bright scarf.
        Mesh& agent = Built("Agent", [&](MeshBuilder& b) {
            b.Add(PrimitiveShape::Capsule, {0.55f, 1.2f, 0.45f}, At({0, 0.6f, 0}), Color::Hex("#2B2F3A"), 0, {0, 10});
            b.Add(PrimitiveShape::Sphere, {0.52f, 0.52f, 0.52f}, At({0, 1.45f, 0}), Color::Hex("#3A3F4C"), 0, {0, 10});
            b.Add(PrimitiveShape::Cylinder, {0.6f, 0.12f, 0.6f}, At({0, 1.18f, 0}), Color::Hex("#22D3C5"), 0, {0, 10});
        });
        // Kept in a member because the label, the camera and the test's check all work from it.
        agentPosition_ = {0.5f, 0, 5.5f};
        Place(agent, agentPosition_, 20, &lit, false);
        // The exit, a lit green pad with sparkles; coins in gold.
        Material& glow = Material::Create("unlit_opaque");
        glow.SetColor(Color::Hex("#5CE08A"));
        Place(CreatePrimitive(PrimitiveShape::Cylinder, {1.6f, 0.06f, 1.6f}), {0, 0.03f, 11.5f}, 0, &glow, false);
        SceneObject& sparkles = Make("Sparkles");
        sparkles.transform().SetPosition({0, 0.1f, 11.5f});
        // A pitch of -90 degrees points the object's forward axis straight up.
        sparkles.transform().SetEulerAngles({-90, 0, 0});
        ParticleSystem& particles = sparkles.Add<ParticleSystem>();
        particles.startColor = Color(0.4f, 1.0f, 0.6f, 0.8f);
        particles.startSize = {0.15f, 0.3f};
        particles.startSpeed = {0.5f, 1.2f};
        particles.startLifetime = {0.8f, 1.4f};
        particles.shapeRadius = 0.7f;
        particles.shapeAngle = 10;
        particles.emissionRate = 40;
        Mesh& coin = CreatePrimitive(PrimitiveShape::Cylinder, {0.35f, 0.06f, 0.35f}, Color::Hex("#F2C14E"));
        for (int i = 0; i < 6; ++i) Place(coin, {-1.5f + i * 0.6f, 0.3f, 8.0f}, 0, &lit, false);
        SceneObject& label = Make("Gain");
        label.transform().SetPosition(agentPosition_ + glm::vec3(0, 2.3f, 0));
        TextMesh& text = label.Add<TextMesh>();
        text.text = "+25";
        text.fontSize = 56;
        text.characterSize = 1.2f;
        text.color = Color::Hex("#F2C14E");
        text.outlineWidth = 4;
        text.outlineColor = Color::Hex("#2B2F3A");

        // The camera: pitched 54.7 degrees, about 11 units of floor across, the agent a little low.
        SceneObject& cameraObject = Make("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetEulerAngles({54.7f, 0, 0});
        // Aims 1.2 units beyond the agent, which puts the agent a little below the middle of the
        // picture.
        const glm::vec3 target = agentPosition_ + glm::vec3(0, 0, 1.2f);
        // Steps back 17 units against the view direction, to about (0.5, 13.9, -3.1). The rotation
        // has to be set before this line, as forward is taken from it.
        cameraObject.transform().SetPosition(target - cameraObject.transform().forward() * 17.0f);
        Camera& camera = cameraObject.Add<Camera>();
        // The background matches the fog, so distant things fade into it without an outline.
        camera.backgroundColor = settings.fogColor;
        // The line of sight through the middle would meet the street about 66 units away, so the
        // far plane must lie beyond that or the street would be cut off.
        camera.farClipPlane = 120;
        // Can be done only now that the camera's rotation is known; it keeps the text parallel to
        // the picture so that it reads without slant.
        label.transform().SetRotation(cameraObject.transform().rotation());
    }

    glm::vec3 agentPosition_{0};
};

TEST_F(Showcase, ALevelDrawsInFewCallsWithEveryPartVisible) {
    Build();
    // Merges what Place marked as static: 150 objects by the loops in Build, against 32 that stay
    // separate. The scene must be complete by now for the merge to include it.
    StaticBatching::CombineLoadedScenes();
    EXPECT_GT(StaticBatching::batches().size(), 0u);
    Step(3);  // particles under way
    const Image image = Draw();
    RenderService& service = *app().FindService<RenderService>();
    // Takes a copy of the counts, which keeps this frame's numbers even if more frames follow.
    const RenderStats stats = service.stats();
    EXPECT_LT(stats.drawCalls, 300);
    EXPECT_GT(stats.shadowDrawCalls, 0);
    // The agent shows as a dark figure where the camera puts it.
    const glm::vec3 agent = Camera::main()->WorldToScreenPoint(agentPosition_ + glm::vec3(0, 0.35f, -0.2f));
    // Samples the agent's body 0.35 above the floor and a little towards the camera; both its
    // colours there and the shading are dark, well under the limit of 90.
    const glm::ivec4 figure = Pixel(image, static_cast<int>(agent.x), size_.y - 1 - static_cast<int>(agent.y));
    EXPECT_LT(testing::Brightness(figure), 90.0f);
    // Screen y counts from the bottom, so less than 480 of 960 means the lower half.
    EXPECT_LT(agent.y, size_.y * 0.5f) << "the agent sits a little below the centre";

    // The value of the variable is the number of frames to time at each level.
    if (const char* frames = std::getenv("TF_SHOWCASE_FRAMES")) {
        // Measurement mode: median time of a drawn and finished frame at each quality level.
        for (Quality level : {Quality::Low, Quality::Medium, Quality::High}) {
            app().SetQuality(level);
            // Untimed frames first, so that one-off work after the change of quality stays out of
            // the figures.
            Step(5);
            std::vector<double> times;
            for (int i = 0, n = std::atoi(frames); i < n; ++i) {
                const auto start = std::chrono::steady_clock::now();
                app().Frame(kFrame);
                // Waits for the drawing to finish before the clock is read; otherwise the time
                // would cover little more than issuing the commands.
                service.Finish();
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            }
            // Sorting puts the median in the middle: index 2 of 5 times. A single slow frame
            // hardly moves it, unlike a mean.
            std::sort(times.begin(), times.end());
            std::printf("showcase quality %d: median %.2f ms, %d draw calls, %d shadow calls, %d triangles\n",
                        static_cast<int>(level), times[times.size() / 2], service.stats().drawCalls,
                        service.stats().shadowDrawCalls, service.stats().triangles);
        }
    }
}

}  // namespace
}  // namespace tf
