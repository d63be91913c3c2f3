/*
 * Draws the scene with OpenGL, one camera after another, and then the overlays. DrawFrame
 * refreshes the quality settings, clears the window's target and calls RenderOne per camera;
 * DrawCamera collects draw items from renderers and static batches, fills the shadow map, then
 * sorts and issues the items. Items, casters and ranges are shared scratch lists that hold one
 * camera's work at a time. GL state is cached in bound pointers, so code that changes it by hand
 * must reset them. Quality has to be settled first, since a change throws away shaders and targets
 * that the rest of the frame uses.
 */
#include "engine/render/render_service.h"

#include "engine/core/fault.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/render_registry.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/screen_capture.h"
#include "engine/render/shader_library.h"
#include "engine/render/static_batching.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace tf {
namespace {

// BindMaterial runs after ShadowPass has bound the shadow map here, so a material texture given
// this unit would displace it.
constexpr GLint kShadowUnit = 7;
// How far a shadow can fall from its caster, in units (walls, furniture and figures are low).
constexpr float kShadowReach = 8;

/// The six planes of a view, each kept as (normal, distance) with the inside positive.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    // A point is inside clip space when -w <= x <= w, and likewise for y and z. Each bound becomes
    // a plane by adding a matrix row to the w row or subtracting it; the transpose makes rows
    // reachable, as glm stores columns.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sees(const Bounds& box) const {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            // How far the box extends along the normal. With normal (1, 0, 0), p.w = 5, centre x =
            // -7 and extent 1 the sum is -7 + 5 + 1 = -1: wholly outside. A box that is outside
            // near a frustum corner may still pass, which costs a draw but loses nothing.
            const float reach = glm::dot(glm::abs(n), box.extents);
            if (glm::dot(n, box.center) + p.w + reach < 0) return false;
        }
        return true;
    }
};

/// One thing to draw: a range of a mesh with a material.
struct DrawItem {
    ShaderProgram* program = nullptr;
    Material* material = nullptr;
    detail::GpuMesh* mesh = nullptr;
    std::uint32_t first = 0, count = 0;
    const Renderer* renderer = nullptr;  // nullptr for a static batch
    // For a batch, first and count stay 0 and rangeBegin to rangeEnd (end excluded) pick entries
    // of Impl::ranges. They are positions and not pointers, because that vector may move while
    // later batches add to it.
    const StaticBatch* batch = nullptr;
    glm::mat4 model{1};
    int queue = kQueueGeometry;
    int sortingOrder = 0;
    float distance = 0;
    bool receiveShadows = true;
    // Extra ranges of a static batch, drawn with the same state.
    std::uint32_t rangeBegin = 0, rangeEnd = 0;
};

struct Range {
    std::uint32_t first, count;
};

}  // namespace

struct RenderService::Impl {
    Window& window;
    ShaderLibrary shaders;
    // Points at the owner's stats_ and is set just after construction, so the constructor must not
    // use it.
    RenderStats* stats = nullptr;

    std::uint64_t passStamp = 0;
    QualityLevelSettings quality;
    bool qualityKnown = false;
    std::string defines;

    GLuint whiteTexture = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    int shadowSize = 0;
    GLuint msaaFramebuffer = 0, msaaColor = 0, msaaDepth = 0;
    GLuint resolveFramebuffer = 0, resolveColor = 0;
    glm::ivec2 msaaSize{0};
    int msaaSamples = 0;
    GLuint lineVao = 0, lineBuffer = 0;
    std::size_t lineCapacity = 0;

    // The frame's view of the light and fog, shared by every program in a pass.
    glm::mat4 viewProj{1};
    glm::vec3 cameraPos{0};
    glm::mat4 shadowMatrix{1};
    bool shadowsOn = false;
    float shadowTexel = 0;

    std::vector<DrawItem> items;
    std::vector<DrawItem> casters;
    std::vector<Range> ranges;
    std::vector<std::string> keywordScratch;

    // Render state last set, so that it changes only when needed.
    ShaderProgram* boundProgram = nullptr;
    const Material* boundMaterial = nullptr;
    // Compared by address. Null means the GL state is unknown and the next ApplyState sets all of
    // it.
    const ShaderSource* boundState = nullptr;

    std::unordered_map<std::string, int> failedShaders;  // reported once each

    Impl(Window& w, std::filesystem::path folder) : window(w), shaders(std::move(folder)) {
        gl::BeginContext();
        // Stands in for a missing texture: sampling it gives 1 in each channel, so a shader that
        // multiplies by it keeps its colour.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenVertexArrays(1, &lineVao);
        glGenBuffers(1, &lineBuffer);
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        glEnableVertexAttribArray(0);
        // Each line vertex takes 16 bytes, three floats and then four colour bytes, and must match
        // LineVertex in DrawDebugLines. GL_TRUE on the colour maps bytes 0 to 255 onto 0 to 1.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 16, reinterpret_cast<const void*>(12));
        glBindVertexArray(0);
        glFrontFace(GL_CW);  // front faces wind clockwise, seen from outside
    }

    ~Impl() {
        // Members are destroyed only after this body, when EndContext has run, so the programs are
        // let go by hand here, while the context is in use.
        shaders.Clear();
        DropShadowMap();
        DropWindowTarget();
        glDeleteTextures(1, &whiteTexture);
        glDeleteVertexArrays(1, &lineVao);
        glDeleteBuffers(1, &lineBuffer);
        gl::EndContext();
    }

    void DropShadowMap() {
        if (shadowTexture) glDeleteTextures(1, &shadowTexture);
        if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
        shadowTexture = shadowFramebuffer = 0;
        shadowSize = 0;
    }

    void DropWindowTarget() {
        // GL ignores the name 0 when deleting, so this may run before anything was made.
        GLuint framebuffers[] = {msaaFramebuffer, resolveFramebuffer};
        GLuint renderbuffers[] = {msaaColor, msaaDepth, resolveColor};
        glDeleteFramebuffers(2, framebuffers);
        glDeleteRenderbuffers(3, renderbuffers);
        msaaFramebuffer = resolveFramebuffer = msaaColor = msaaDepth = resolveColor = 0;
        msaaSize = {0, 0};
        msaaSamples = 0;
    }

    // Cheap when nothing has changed. Otherwise it drops what depends on the level: the programs
    // have the tap count compiled in, the shadow map has a fixed size and the window target a
    // fixed sample count. They are built again on first use.
    void UpdateQuality() {
        const QualityLevelSettings now = QualitySettings::Current();
        if (qualityKnown && now.shadowMapSize == quality.shadowMapSize && now.shadowTaps == quality.shadowTaps &&
            now.antiAliasing == quality.antiAliasing && now.shadows == quality.shadows &&
            now.shadowDistance == quality.shadowDistance)
            return;
        quality = now;
        qualityKnown = true;
        defines = fmt::format("#define TF_SHADOW_TAPS {}\n", quality.shadowTaps);
        shaders.Clear();
        DropShadowMap();
        DropWindowTarget();
    }

    void EnsureShadowMap() {
        if (shadowTexture && shadowSize == quality.shadowMapSize) return;
        DropShadowMap();
        shadowSize = quality.shadowMapSize;
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, shadowSize, shadowSize);
        // Sampling returns the outcome of a depth comparison instead of the depth, 1 where the
        // reference is no deeper than the stored value. Linear filtering can then blend
        // neighbouring outcomes into a softer edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    /// The framebuffer that window cameras draw into: the window itself, or a multisampled one
    /// that is resolved into a plain one and then copied to the window (the window's own format
    /// need not match, and resolving straight into it fails on some drivers).
    GLuint WindowTarget(glm::ivec2 size) {
        // 0 is the window's own framebuffer, so a single sample needs no copy at the end.
        if (quality.antiAliasing <= 1) return 0;
        // Only the size is compared: a change of sample count goes through UpdateQuality, which
        // has already dropped the target.
        if (msaaFramebuffer && msaaSize == size) return msaaFramebuffer;
        DropWindowTarget();
        GLint maxSamples = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The device may offer fewer samples than the level asks for: 4 wanted with a limit of 2
        // gives 2.
        msaaSamples = std::min(quality.antiAliasing, static_cast<int>(maxSamples));
        msaaSize = size;
        glGenRenderbuffers(1, &msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &msaaFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenFramebuffers(1, &resolveFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return msaaFramebuffer;
    }

    void PresentWindowTarget(glm::ivec2 size) {
        if (!msaaFramebuffer) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
        // Copying from a multisampled buffer to a plain one merges the samples of each pixel. GL
        // wants both rectangles the same size for it.
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    /// The compiled program for a material, or nullptr (reported once) when its shader fails.
    ShaderProgram* ProgramFor(const Material& material, bool skinned) {
        try {
            const ShaderSource& source = shaders.Source(material.shader());
            // The scratch vector keeps its storage between calls. SKINNED is added to a copy, so
            // the material's own keyword list stays as it was.
            keywordScratch = material.keywords();
            if (skinned) keywordScratch.push_back("SKINNED");
            return &shaders.Program(source, keywordScratch, defines);
        } catch (const std::exception& error) {
            // A failing shader is tried again for each draw, so only the first failure is passed
            // on; the rest just raise the count.
            if (failedShaders[material.shader()]++ == 0) faults::Report("render", error.what());
            return nullptr;
        }
    }

    // The same for the service's own shaders, asked for by name: depth and lines here. Callers
    // must expect nullptr and leave out the draw.
    ShaderProgram* BuiltIn(const char* name, bool skinned = false) {
        try {
            const ShaderSource& source = shaders.Source(name);
            keywordScratch.clear();
            if (skinned) keywordScratch.push_back("SKINNED");
            return &shaders.Program(source, keywordScratch, defines);
        } catch (const std::exception& error) {
            if (failedShaders[name]++ == 0) faults::Report("render", error.what());
            return nullptr;
        }
    }

    void ApplyState(const ShaderSource& s) {
        if (boundState == &s) return;
        boundState = &s;
        switch (s.blend) {
            case BlendMode::Off:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own source factor so that the target keeps a sensible coverage:
                // 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1. With GL_SRC_ALPHA it would fall to
                // 0.25 + 0.5 = 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                break;
        }
        glDepthMask(s.zwrite ? GL_TRUE : GL_FALSE);
        // On even for DepthTest::Always, because GL writes no depth while the test is disabled,
        // whatever the mask says.
        glEnable(GL_DEPTH_TEST);
        switch (s.ztest) {
            case DepthTest::Less:
                glDepthFunc(GL_LESS);
                break;
            case DepthTest::LessEqual:
                glDepthFunc(GL_LEQUAL);
                break;
            case DepthTest::Greater:
                glDepthFunc(GL_GREATER);
                break;
            case DepthTest::Always:
                glDepthFunc(GL_ALWAYS);
                break;
        }
        if (s.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }

    void SetFrameUniforms(ShaderProgram& program) {
        // Uniforms belong to the program and last between uses, so one upload per pass is enough.
        // The program must already be in use, since glUniform acts on the current one.
        if (program.frameStamp == passStamp) return;
        program.frameStamp = passStamp;
        // A uniform that the shader lacks has location -1, which glUniform ignores.
        auto loc = [&](FrameUniform u) { return program.frame[static_cast<int>(u)]; };
        const RenderSettings& settings = RenderSettings::current();
        glUniformMatrix4fv(loc(FrameUniform::ViewProj), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(loc(FrameUniform::CameraPos), 1, glm::value_ptr(cameraPos));
        glm::vec3 toSun(0, 1, 0), sunColor(0);
        if (Light* sun = Light::sun()) {
            toSun = -sun->transform().forward();
            sunColor = glm::vec3(sun->color.r, sun->color.g, sun->color.b) * sun->intensity;
        }
        glUniform3fv(loc(FrameUniform::SunDir), 1, glm::value_ptr(toSun));
        glUniform3fv(loc(FrameUniform::SunColor), 1, glm::value_ptr(sunColor));
        auto rgb = [&](const Color& c) { return glm::vec3(c.r, c.g, c.b) * settings.ambientIntensity; };
        glUniform3fv(loc(FrameUniform::AmbientSky), 1, glm::value_ptr(rgb(settings.ambientSkyColor)));
        glUniform3fv(loc(FrameUniform::AmbientEquator), 1, glm::value_ptr(rgb(settings.ambientEquatorColor)));
        glUniform3fv(loc(FrameUniform::AmbientGround), 1, glm::value_ptr(rgb(settings.ambientGroundColor)));
        const glm::vec3 fogColor(settings.fogColor.r, settings.fogColor.g, settings.fogColor.b);
        glUniform3fv(loc(FrameUniform::FogColor), 1, glm::value_ptr(fogColor));
        const float mode = !settings.fog ? 0.0f : 1.0f + static_cast<float>(settings.fogMode);
        glUniform4f(loc(FrameUniform::FogParams), mode, settings.fogDensity, settings.fogStartDistance,
                    settings.fogEndDistance);
        glUniformMatrix4fv(loc(FrameUniform::ShadowMatrix), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        float strength = 0, bias = 0;
        if (Light* sun = Light::sun()) {
            strength = sun->shadows == LightShadows::None ? 0.0f : sun->shadowStrength;
            bias = sun->shadowBias;
        }
        // The third value tells whether ShadowPass drew a map for this camera. Strength cannot
        // stand for that, as it can stay above zero when, say, there was nothing to cast a shadow.
        glUniform4f(loc(FrameUniform::ShadowParams), strength, shadowTexel, shadowsOn ? 1.0f : 0.0f, bias);
        glUniform4f(loc(FrameUniform::Time), static_cast<float>(Time::time()), static_cast<float>(Time::unscaledTime()),
                    0, 0);
    }

    void BindMaterial(ShaderProgram& program, const Material& material) {
        int unit = 0;
        // Walks what the program declares, not what the material holds: a value the shader lacks
        // is passed over, and one the material lacks takes the slot's fallback. Without that the
        // program would keep the value of the material drawn before.
        for (const ShaderProgram::Slot& slot : program.properties) {
            switch (slot.type) {
                case GL_FLOAT_VEC4: {
                    glm::vec4 v = slot.fallback;
                    if (const Color* c = material.colors().Find(slot.name))
                        v = c->ToVec4();
                    else if (const glm::vec4* vec = material.vectors().Find(slot.name))
                        v = *vec;
                    glUniform4fv(slot.location, 1, glm::value_ptr(v));
                    break;
                }
                case GL_FLOAT_VEC3: {
                    glm::vec4 v = slot.fallback;
                    if (const Color* c = material.colors().Find(slot.name))
                        v = c->ToVec4();
                    else if (const glm::vec4* vec = material.vectors().Find(slot.name))
                        v = *vec;
                    glUniform3fv(slot.location, 1, glm::value_ptr(v));
                    break;
                }
                case GL_FLOAT_VEC2: {
                    glm::vec4 v = slot.fallback;
                    if (const glm::vec4* vec = material.vectors().Find(slot.name)) v = *vec;
                    glUniform2fv(slot.location, 1, glm::value_ptr(v));
                    break;
                }
                case GL_FLOAT: {
                    const float* f = material.floats().Find(slot.name);
                    glUniform1f(slot.location, f ? *f : slot.fallback.x);
                    break;
                }
                case GL_INT:
                case GL_BOOL: {
                    const float* f = material.floats().Find(slot.name);
                    // Whole numbers and switches are kept as floats; the cast drops the fraction,
                    // so 2.9 becomes 2.
                    glUniform1i(slot.location, static_cast<int>(f ? *f : slot.fallback.x));
                    break;
                }
                case GL_SAMPLER_2D: {
                    // Kept when the material has no such texture, when the reference is empty or
                    // when the upload gives nothing.
                    GLuint texture = whiteTexture;
                    if (const Ref<Texture>* ref = material.textures().Find(slot.name))
                        if (Texture* t = ref->get())
                            if (detail::GpuTexture* gpu = detail::Upload(*t)) texture = gpu->texture;
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot.unit));
                    glBindTexture(GL_TEXTURE_2D, texture);
                    ++unit;
                    break;
                }
                default:
                    break;
            }
        }
        (void)unit;
    }

    /// Adds one renderer's parts to the frame's lists.
    void Collect(const Renderer& renderer, const Camera& camera, bool wantCasters, const Frustum& frustum) {
        const Mesh* mesh = renderer.drawMesh();
        if (!mesh) return;
        const std::size_t count = renderer.drawMaterialCount();
        if (count == 0) return;
        detail::GpuMesh* gpu = detail::Upload(*mesh);
        if (!gpu || gpu->submeshes.empty()) return;
        const glm::mat4 model = renderer.drawMatrix();
        const bool skinned = !renderer.bonePalette().empty() && gpu->skinned;
        const bool visible = frustum.Sees(renderer.bounds());
        const float distance = glm::length(renderer.bounds().center - camera.transform().position());
        for (std::size_t i = 0; i < count; ++i) {
            Material* material = renderer.drawMaterial(i);
            if (!material) continue;
            // Materials beyond the last submesh draw that submesh again: with three materials and
            // two submeshes the parts are 0, 1 and 1.
            const std::size_t submesh = std::min(i, gpu->submeshes.size() - 1);
            const auto range = gpu->submeshes[submesh];
            if (range.count == 0) continue;
            ShaderProgram* program = ProgramFor(*material, skinned);
            if (!program) continue;
            DrawItem item;
            item.program = program;
            item.material = material;
            item.mesh = gpu;
            item.first = range.first;
            item.count = range.count;
            item.renderer = &renderer;
            item.model = model;
            // A positive queue on the material overrides the shader's own; QueueOf follows the
            // same rule.
            item.queue = material->renderQueue > 0 ? material->renderQueue : program->source->queue;
            item.sortingOrder = renderer.sortingOrder;
            item.distance = distance;
            item.receiveShadows = renderer.receiveShadows;
            if (visible) items.push_back(item);
            // Tested apart from visibility, because something outside the view can still throw a
            // shadow into it; ShadowPass sorts out which ones count. Items in the transparent
            // queues cast none.
            if (wantCasters && renderer.castShadows && item.queue < kQueueTransparent) casters.push_back(item);
        }
    }

    void CollectBatches(const Camera& camera, bool wantCasters, const Frustum& frustum) {
        const auto& batches = StaticBatching::batches();
        for (const auto& batch : batches) {
            if (!camera.SeesLayer(batch->layer) || !batch->material) continue;
            ShaderProgram* program = ProgramFor(*batch->material, false);
            if (!program) continue;
            detail::GpuMesh* gpu = detail::Upload(*batch->mesh);
            if (!gpu) continue;
            // Only the members that are still shown and unchanged draw from the batch.
            const std::uint32_t begin = static_cast<std::uint32_t>(ranges.size());
            for (const StaticBatchMember* member : batch->members) {
                const Renderer* renderer = member->renderer.get();
                // A member that is no longer intact is drawn by itself from DrawCamera, which
                // skips only intact ones, so it appears once.
                if (!renderer || !renderer->isActiveAndEnabled() || !member->Intact()) continue;
                for (const StaticBatchMember::Slot& slot : member->slots) {
                    if (slot.batch != batch.get()) continue;
                    // Ranges that touch are joined to save draw calls: {0, 36} followed by a slot
                    // at 36 with 24 indices becomes {0, 60}. The size check keeps the first slot
                    // from joining a range of the batch before, which belongs to another item.
                    if (!ranges.empty() && ranges.size() > begin &&
                        ranges.back().first + ranges.back().count == slot.first)
                        ranges.back().count += slot.count;
                    else
                        ranges.push_back({slot.first, slot.count});
                }
            }
            const std::uint32_t end = static_cast<std::uint32_t>(ranges.size());
            if (begin == end) continue;
            DrawItem item;
            item.program = program;
            item.material = batch->material;
            item.mesh = gpu;
            item.batch = batch.get();
            item.queue = batch->material->renderQueue > 0 ? batch->material->renderQueue : program->source->queue;
            item.distance = glm::length(batch->bounds.center - camera.transform().position());
            item.receiveShadows = batch->receiveShadows;
            item.rangeBegin = begin;
            item.rangeEnd = end;
            if (frustum.Sees(batch->bounds)) items.push_back(item);
            if (wantCasters && batch->castShadows && item.queue < kQueueTransparent) casters.push_back(item);
        }
    }

    // Draws with whatever program and state are set. The counters are passed in so that the shadow
    // pass can count apart from the visible one. Offsets go to GL in bytes at four per index:
    // first = 36 starts at byte 144.
    void Issue(const DrawItem& item, int& calls, int& triangles) {
        glBindVertexArray(item.mesh->vao);
        if (item.batch) {
            for (std::uint32_t r = item.rangeBegin; r < item.rangeEnd; ++r) {
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ranges[r].count), GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(static_cast<std::uintptr_t>(ranges[r].first) * 4));
                ++calls;
                triangles += static_cast<int>(ranges[r].count / 3);
            }
            return;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.first) * 4));
        ++calls;
        triangles += static_cast<int>(item.count / 3);
    }

    void SetObjectUniforms(ShaderProgram& program, const DrawItem& item) {
        // Vertices of a static batch are already in world space, so they need no further
        // transform.
        const glm::mat4 model = item.batch ? glm::mat4(1) : item.model;
        glUniformMatrix4fv(program.frame[static_cast<int>(FrameUniform::Model)], 1, GL_FALSE, glm::value_ptr(model));
        if (const GLint normals = program.frame[static_cast<int>(FrameUniform::NormalMatrix)]; normals >= 0) {
            // The inverse transpose keeps normals at right angles to stretched surfaces: under
            // scale (2, 1, 1) the direction (1, 1, 0) turns into (0.5, 1, 0). The inverse is
            // skipped when the shader has no use for it.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(normals, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        }
        glUniform4f(program.frame[static_cast<int>(FrameUniform::ObjectParams)], item.receiveShadows ? 1.0f : 0.0f, 0,
                    0, 0);
        if (program.skinned && item.renderer) {
            const auto bones = item.renderer->bonePalette();
            // Bones past kMaxBones are not sent. Reading bones[0] below needs a palette that is
            // not empty; Collect asks for the SKINNED variant only in that case.
            const GLsizei count = static_cast<GLsizei>(std::min<std::size_t>(bones.size(), kMaxBones));
            glUniformMatrix4fv(program.frame[static_cast<int>(FrameUniform::Bones)], count, GL_FALSE,
                               glm::value_ptr(bones[0]));
        }
    }

    /// Fits the sun's shadow map round the part of the camera's view that shadows reach.
    bool ShadowPass(const Camera& camera) {
        Light* sun = Light::sun();
        // False tells DrawCamera to switch shadows off for this camera. An empty caster list also
        // saves making the map.
        if (!sun || sun->shadows == LightShadows::None || !quality.shadows || casters.empty()) return false;
        EnsureShadowMap();
        const float reach = std::min(camera.farClipPlane, quality.shadowDistance);
        // The slice of the view that shadows cover, as a sphere so that its size never changes as
        // the camera turns (which would make shadow edges crawl).
        glm::vec3 corners[8];
        {
            const glm::mat4 inverse = glm::inverse(camera.viewProjection());
            const glm::vec3 eye = camera.transform().position(), forward = camera.transform().forward();
            int k = 0;
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f}) {
                    glm::vec4 n = inverse * glm::vec4(x, y, -1, 1), f = inverse * glm::vec4(x, y, 1, 1);
                    const glm::vec3 a = glm::vec3(n) / n.w, b = glm::vec3(f) / f.w;
                    const float da = glm::dot(a - eye, forward), db = glm::dot(b - eye, forward);
                    // Where the ray reaches the shadow distance, measured along the view
                    // direction. With da = 0.3, db = 100.3 and reach = 40, t is 39.7 / 100 =
                    // 0.397. If near and far all but coincide the far corner is used instead of
                    // dividing by almost zero.
                    const float t = db - da > 1e-6f ? (reach - da) / (db - da) : 1.0f;
                    corners[k++] = a;
                    corners[k++] = a + (b - a) * std::clamp(t, 0.0f, 1.0f);
                }
        }
        glm::vec3 centre(0);
        for (const glm::vec3& c : corners) centre += c;
        centre /= 8.0f;
        float radius = 0;
        for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
        // Rounding up hides tiny float changes in the radius, which would otherwise change the
        // texel size and undo the snapping below.
        radius = std::ceil(radius);
        const glm::vec3 toSun = -sun->transform().forward();
        // lookAt fails when up runs along the view direction, so a sun almost overhead takes z
        // instead.
        const glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const float backReach = radius + 40.0f;  // casters behind the slice, towards the sun
        glm::mat4 lightView = glm::lookAt(centre + toSun * backReach, centre, up);
        // Move in whole texels so that edges stay put while the camera glides.
        const float texelWorld = 2.0f * radius / static_cast<float>(shadowSize);
        // Where the world origin falls in the light's view. It is moved down to a whole texel and
        // the view shifted by the difference: with texels of 0.25, 3.6 goes to 3.5, a shift of
        // -0.1. Fixed points in the world then keep their place within a texel.
        glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
        const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texelWorld) * texelWorld;
        lightView = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * lightView;
        // Depth starts at the light's position and ends behind the sphere: with radius 24 the eye
        // is 64 away and the far plane at 88, so the sphere takes up 40 to 88.
        const glm::mat4 lightProj = glm::ortho(-radius, radius, -radius, radius, 0.0f, backReach + radius);
        const glm::mat4 lightViewProj = lightProj * lightView;
        // From the -1 to 1 of clip space to the 0 to 1 of texture and depth: halved first, then
        // moved by 0.5, so -0.5 becomes 0.25.
        const glm::mat4 toTexture =
            glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
        shadowMatrix = toTexture * lightViewProj;
        shadowTexel = 1.0f / static_cast<float>(shadowSize);

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
        glViewport(0, 0, shadowSize, shadowSize);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        // Both sides are drawn, so an open or one-sided mesh casts a shadow whichever way it
        // faces.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth a little away from the light, so that surfaces do not shadow
        // themselves through rounding.
        glPolygonOffset(1.5f, 3.0f);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        boundState = nullptr;
        ShaderProgram* plain = BuiltIn("depth");
        ShaderProgram* skinned = BuiltIn("depth", true);
        const Frustum lightFrustum(lightViewProj);
        const Frustum view(camera.viewProjection());
        // A caster matters only if its shadow can fall into view: sweep its box away from the sun.
        const glm::vec3 sweep = -toSun * kShadowReach;
        auto matters = [&](const Bounds& box) {
            if (!lightFrustum.Sees(box)) return false;
            Bounds swept = box;
            // With the sun straight overhead the sweep is (0, -8, 0): a box from y = 2 to 4 grows
            // to -6 to 4 and counts if any of that is seen.
            swept.Encapsulate(Bounds(box.center + sweep, box.size()));
            return view.Sees(swept);
        };
        ShaderProgram* bound = nullptr;
        for (const DrawItem& caster : casters) {
            if (!matters(caster.batch ? caster.batch->bounds : caster.renderer->bounds())) continue;
            // Casters use only the depth program, never their own, so the shadow has the mesh's
            // shape and nothing that the material's shader adds.
            ShaderProgram* program = caster.program->skinned ? skinned : plain;
            if (!program) continue;
            if (program != bound) {
                glUseProgram(program->id);
                glUniformMatrix4fv(program->frame[static_cast<int>(FrameUniform::ViewProj)], 1, GL_FALSE,
                                   glm::value_ptr(lightViewProj));
                bound = program;
            }
            SetObjectUniforms(*program, caster);
            int triangles = 0;
            Issue(caster, stats->shadowDrawCalls, triangles);
        }
        // Must be back on before the camera pass, as the mask also holds for glClear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        return true;
    }

    void DrawCamera(Camera& camera, GLuint framebuffer, glm::ivec2 size) {
        ++passStamp;
        ++stats->cameras;
        // Cleared together, since batch items hold positions in ranges.
        items.clear();
        casters.clear();
        ranges.clear();
        viewProj = camera.viewProjection();
        cameraPos = camera.transform().position();
        const Frustum frustum(viewProj);
        const bool wantCasters = quality.shadows && Light::sun() && Light::sun()->shadows != LightShadows::None;

        // Renderers may enable or disable others while preparing; walk a copy.
        const std::vector<Renderer*> renderers = Registry().renderers;
        for (Renderer* renderer : renderers) {
            if (!camera.SeesLayer(renderer->object().layer())) continue;
            if (StaticBatchMember* member = renderer->batch(); member && member->Intact()) continue;
            Guarded("render", [&] {
                renderer->PrepareForCamera(camera);
                Collect(*renderer, camera, wantCasters, frustum);
            });
        }
        CollectBatches(camera, wantCasters, frustum);

        // Runs before the camera's framebuffer is bound, because it binds its own along with its
        // own viewport.
        shadowsOn = ShadowPass(camera);
        if (!shadowsOn) shadowMatrix = glm::mat4(1);

        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size.x, size.y);
        // The last item drawn may have left depth writes off, and glClear would then leave the old
        // depth in place. ShadowPass turns them on too, but not when it returns early.
        glDepthMask(GL_TRUE);
        boundState = nullptr;
        if (camera.clearFlags == CameraClearFlags::SolidColor) {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (camera.clearFlags == CameraClearFlags::Depth) {
            // Colours stay, so this camera draws over what earlier ones left; a flag other than
            // these two clears nothing.
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        // Opaque things front to back, so that hidden surfaces are rejected before they are shaded
        // (shading, not state changes, is what costs); see-through things back to front.
        std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.queue >= kQueueTransparent) {
                // The sorting order decides before distance: a lower one is drawn earlier and so
                // ends up underneath.
                if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
                return a.distance > b.distance;
            }
            if (a.distance != b.distance) return a.distance < b.distance;
            return a.material < b.material;
        });
        boundProgram = nullptr;
        boundMaterial = nullptr;
        for (const DrawItem& item : items) {
            ShaderProgram& program = *item.program;
            if (&program != boundProgram) {
                glUseProgram(program.id);
                boundProgram = &program;
                // Uniforms are per program, so the same material must be sent again to the new
                // one, for example when it is used on a skinned and on a plain mesh.
                boundMaterial = nullptr;
                SetFrameUniforms(program);
            }
            if (item.material != boundMaterial) {
                BindMaterial(program, *item.material);
                boundMaterial = item.material;
            }
            ApplyState(*program.source);
            SetObjectUniforms(program, item);
            Issue(item, stats->drawCalls, stats->triangles);
        }
        glBindVertexArray(0);
        glUseProgram(0);
    }

    void DrawDebugLines(Camera& camera, GLuint framebuffer, glm::ivec2 size) {
        const auto& lines = DebugLines::lines();
        if (lines.empty()) return;
        ShaderProgram* program = BuiltIn("lines");
        if (!program) return;
        struct LineVertex {
            glm::vec3 position;
            std::uint8_t color[4];
        };
        std::vector<LineVertex> vertices;
        vertices.reserve(lines.size() * 2);
        std::size_t tested = 0;
        // Depth-tested lines first, then those drawn over everything.
        for (int pass = 0; pass < 2; ++pass)
            for (const DebugLines::Line& line : lines) {
                if (line.depthTest != (pass == 0)) continue;
                std::uint8_t c[4];
                const float channels[4] = {line.color.r, line.color.g, line.color.b, line.color.a};
                for (int i = 0; i < 4; ++i)
                    c[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
                vertices.push_back({line.start, {c[0], c[1], c[2], c[3]}});
                vertices.push_back({line.end, {c[0], c[1], c[2], c[3]}});
                if (pass == 0) tested += 2;
            }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size.x, size.y);
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        const std::size_t bytes = vertices.size() * sizeof(LineVertex);
        // The buffer only grows: three lines take 6 * 16 = 96 bytes, and a later frame with fewer
        // reuses the same storage.
        if (bytes > lineCapacity) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices.data(), GL_DYNAMIC_DRAW);
            lineCapacity = bytes;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
        }
        glUseProgram(program->id);
        const glm::mat4 vp = camera.viewProjection();
        glUniformMatrix4fv(program->frame[static_cast<int>(FrameUniform::ViewProj)], 1, GL_FALSE, glm::value_ptr(vp));
        boundState = nullptr;
        ApplyState(*program->source);
        glDisable(GL_CULL_FACE);
        if (tested > 0) glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(tested));
        // Goes round ApplyState, which is why the test is turned on again and the record cleared
        // once the lines are drawn.
        glDisable(GL_DEPTH_TEST);
        if (vertices.size() > tested)
            glDrawArrays(GL_LINES, static_cast<GLint>(tested), static_cast<GLsizei>(vertices.size() - tested));
        glEnable(GL_DEPTH_TEST);
        boundState = nullptr;
        glBindVertexArray(0);
        glUseProgram(0);
    }

    void RenderOne(Camera& camera, bool intoWindow, GLuint windowTarget, glm::ivec2 windowSize) {
        // A target texture decides where the camera draws, whatever intoWindow says. Resolve comes
        // after the drawing, when the texture's framebuffer holds the finished picture.
        if (RenderTexture* texture = camera.targetTexture.get()) {
            detail::GpuTexture* gpu = detail::Prepare(*texture);
            if (!gpu) return;
            DrawCamera(camera, detail::DrawFramebuffer(*gpu), gpu->size);
            detail::Resolve(*gpu);
            return;
        }
        if (!intoWindow) return;
        DrawCamera(camera, windowTarget, windowSize);
    }
};

RenderService::RenderService(Window& window, std::filesystem::path shaderFolder)
    : impl_(std::make_unique<Impl>(window, std::move(shaderFolder))) {
    impl_->stats = &stats_;
}

// Defined here, where Impl is a complete type, as unique_ptr needs to delete it.
RenderService::~RenderService() = default;

void RenderService::DrawFrame() {
    Impl& impl = *impl_;
    stats_ = RenderStats{};
    // Before WindowTarget, which might otherwise return a framebuffer that the new quality drops.
    impl.UpdateQuality();
    const glm::ivec2 size = impl.window.size();
    const GLuint target = impl.WindowTarget(size);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : Camera::allCameras()) impl.RenderOne(*camera, true, target, size);
    if (Camera* main = Camera::main(); main && !main->targetTexture) impl.DrawDebugLines(*main, target, size);
    DebugLines::MarkShown();
    DebugLines::EndFrame();
    // Overlays draw straight into the window, so the cameras' picture must be there first or it
    // would cover them.
    impl.PresentWindowTarget(size);
    for (const auto& overlay : overlays_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        Guarded("overlay", [&] { overlay(size); });
    }
    // After the overlays, so that they are in the picture.
    for (const std::filesystem::path& file : ScreenCapture::TakeRequests())
        Guarded("screenshot", [&] { SavePng(ReadScreen(), file); });
    if (const GLenum error = gl::TakeError(); error != GL_NO_ERROR)
        faults::Report("render", fmt::format("the graphics device reported error 0x{:04X} while drawing", error));
}

// Overlays run each frame in the order they were added, with the window's framebuffer bound and
// the viewport set to its size. What the function captures must live as long as it may be called.
void RenderService::AddOverlay(std::function<void(glm::ivec2 size)> overlay) {
    overlays_.push_back(std::move(overlay));
}

// stats_ is not reset here, so the counts add to those already there.
void RenderService::RenderCamera(Camera& camera) {
    Impl& impl = *impl_;
    impl.UpdateQuality();
    const glm::ivec2 size = impl.window.size();
    impl.RenderOne(camera, true, impl.WindowTarget(size), size);
}

// Asks only for the shader's source, not for a program, to learn the queue. A shader that fails to
// load counts as ordinary geometry.
int RenderService::QueueOf(const Material& material) const {
    if (material.renderQueue > 0) return material.renderQueue;
    try {
        return impl_->shaders.Source(material.shader()).queue;
    } catch (const std::exception&) {
        return kQueueGeometry;  // reported when it is drawn
    }
}

void RenderService::Finish() {
    glFinish();
}

Image RenderService::ReadScreen() {
    const glm::ivec2 size = impl_->window.size();
    // Framebuffer 0 holds the cameras' picture only after PresentWindowTarget has copied it, when
    // a multisampled target is in use.
    return detail::ReadFramebuffer(0, size);
}

}  // namespace tf
