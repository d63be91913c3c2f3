/*
 * Connects drawing to the rest of the engine in two steps. RegisterRenderTypes gives the type
 * system the names of the drawing enums, assets and components, and registers a loader that turns
 * pictures into sprites. InstallRender adds services and phase hooks to an application. Effects
 * are stepped with or without a window, while the RenderService and its DrawFrame hook are added
 * only when there is one.
 */
#include "engine/render/render_setup.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/model.h"
#include "engine/render/particles.h"
#include "engine/render/render_service.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/resources.h"
#include "engine/render/sprite.h"
#include "engine/render/static_batching.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace tf {

// Each enum name is tied to its value by hand, so a value added to one of these enums has no name
// here until its pair is added too.
void RegisterRenderTypes() {
    RegisterEnum<PrimitiveShape>({{"Box", PrimitiveShape::Box},
                                  {"BeveledBox", PrimitiveShape::BeveledBox},
                                  {"Cylinder", PrimitiveShape::Cylinder},
                                  {"Sphere", PrimitiveShape::Sphere},
                                  {"Cone", PrimitiveShape::Cone},
                                  {"Capsule", PrimitiveShape::Capsule},
                                  {"Wedge", PrimitiveShape::Wedge},
                                  {"Plane", PrimitiveShape::Plane}});
    RegisterEnum<CameraClearFlags>({{"SolidColor", CameraClearFlags::SolidColor},
                                    {"Depth", CameraClearFlags::Depth},
                                    {"Nothing", CameraClearFlags::Nothing}});
    RegisterEnum<LightShadows>(
        {{"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}});
    RegisterEnum<FogMode>({{"Linear", FogMode::Linear},
                           {"Exponential", FogMode::Exponential},
                           {"ExponentialSquared", FogMode::ExponentialSquared}});
    RegisterEnum<FilterMode>({{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
    RegisterEnum<TextureWrapMode>({{"Clamp", TextureWrapMode::Clamp}, {"Repeat", TextureWrapMode::Repeat}});

    Types::Register<Texture>("Texture");
    Types::Register<RenderTexture>("RenderTexture");
    Types::Register<Material>("Material");
    Types::Register<Mesh>("Mesh");
    Types::Register<Model>("Model");
    Types::Register<Renderer>("Renderer");
    Types::Register<MeshFilter>("MeshFilter");
    Types::Register<MeshRenderer>("MeshRenderer");
    Types::Register<Camera>("Camera");
    Types::Register<Light>("Light");
    Types::Register<SceneRenderSettings>("SceneRenderSettings");
    RegisterEnum<ParticleShape>(
        {{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}, {"Box", ParticleShape::Box}});
    RegisterEnum<SimulationSpace>({{"World", SimulationSpace::World}, {"Local", SimulationSpace::Local}});
    Types::Register<ParticleSystem>("ParticleSystem");
    Types::Register<TrailRenderer>("TrailRenderer");
    Types::Register<Sprite>("Sprite");
    // Pictures of the content folder are sprites in their own right: `sprites/coin.svg`.
    for (const char* extension : {".svg", ".png"})
        Assets::RegisterLoader(extension, [](const std::filesystem::path& file) -> std::unique_ptr<Asset> {
            auto sprite = std::make_unique<Sprite>();
            // Must be set before the texture() call below, since the path is all this new sprite
            // has to say which picture to load.
            sprite->file = file.string();
            sprite->texture();  // read now, so that a bad file is a content problem
            return sprite;
        });
    Types::Register<SpriteRenderer>("SpriteRenderer");
    Types::Register<Font>("Font");
    RegisterEnum<TextAlignment>(
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                              {"UpperCenter", TextAnchor::UpperCenter},
                              {"UpperRight", TextAnchor::UpperRight},
                              {"MiddleLeft", TextAnchor::MiddleLeft},
                              {"MiddleCenter", TextAnchor::MiddleCenter},
                              {"MiddleRight", TextAnchor::MiddleRight},
                              {"LowerLeft", TextAnchor::LowerLeft},
                              {"LowerCenter", TextAnchor::LowerCenter},
                              {"LowerRight", TextAnchor::LowerRight}});
    Types::Register<TextMesh>("TextMesh");
}

namespace {

/// Lets go of the run's drawing resources when the application shuts down, after its objects.
class RenderResources : public Service {
public:
    // The object holds no data of its own; it is a service only so that its destructor runs
    // Clear() when the application destroys it.
    ~RenderResources() override { Resources::Clear(); }
};

// Particles advance by Time::deltaTime() on each call, so a second call in the same frame would
// move them twice as far. The sweeps run here too, so they also happen in a run without a window.
void StepEffects(bool drawing) {
    ParticleSystem::SimulateAll(Time::deltaTime());
    TrailRenderer::UpdateAll();
    Resources::Sweep();
    StaticBatching::Sweep();
    // Without a window there is no RenderService to draw the debug lines, so their frame is closed
    // here. With one, the lines are left alone for drawing.
    if (!drawing) {
        DebugLines::MarkShown();
        DebugLines::EndFrame();
    }
}

}  // namespace

void InstallRender(Application& application) {
    Window* window = application.window();
    application.AddService(std::make_unique<RenderResources>());
    // Whether there is a window is worked out once and copied into the hook, so the choice is
    // settled at install time.
    application.AddPhaseHook(Phase::LayoutAndDraw, [drawing = window != nullptr] { StepEffects(drawing); });
    // The cleanup service and the effects hook are already in place by now; everything below
    // dereferences the window and needs it to be non-null.
    if (!window) return;
    RenderService& service =
        application.AddService(std::make_unique<RenderService>(*window, application.options().contentDir / "shaders"));
    // Holds a reference to the service, not a copy, so the service must outlive the last call of
    // this hook.
    application.AddPhaseHook(Phase::LayoutAndDraw, [&service] { service.DrawFrame(); });
}

}  // namespace tf
