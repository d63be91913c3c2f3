/*
 * Collects interface triangles into runs and draws them to the window with OpenGL. UiDrawList::Add
 * appends geometry and joins neighbouring runs that need the same state; Draw then uploads the
 * whole list into one vertex and one index buffer and goes through the runs, finding a program,
 * filling its uniforms and setting blending and clipping for each. Runs are drawn in list order
 * with no depth test, so later ones cover earlier ones. A GL context must be current from the
 * batcher's construction on.
 */
#include "engine/render/ui_batch.h"

#include "engine/core/fault.h"
#include "engine/core/time.h"
#include "engine/render/gl.h"
#include "engine/render/gpu_resources.h"
#include "engine/render/shader_library.h"

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

#include <unordered_map>

namespace tf {

// `triangles` counts from 0 within `add`, so each index is moved up by the vertices already in the
// list: after 4 vertices, 0 1 2 becomes 4 5 6. The firstIndex and indexCount of `run` are ignored
// and worked out here.
void UiDrawList::Add(const UiDrawRun& run, const std::vector<UiVertex>& add,
                     const std::vector<std::uint32_t>& triangles) {
    if (triangles.empty()) return;
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), add.begin(), add.end());
    const auto first = static_cast<std::uint32_t>(indices.size());
    for (std::uint32_t index : triangles) indices.push_back(base + index);
    const auto count = static_cast<std::uint32_t>(triangles.size());
    // Only the last run is tried, because joining an earlier one would change what covers what.
    // Two quads in a row with equal state become one run of 12 indices.
    if (!runs.empty()) {
        UiDrawRun& last = runs.back();
        if (last.texture == run.texture && last.material == run.material && last.ink == run.ink &&
            last.clip == run.clip && last.viewProj == run.viewProj && last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    UiDrawRun added = run;
    added.firstIndex = first;
    added.indexCount = count;
    runs.push_back(added);
}

struct UiBatcher::Impl {
    ShaderLibrary shaders;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    // In bytes, not elements.
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    GLuint whiteTexture = 0;
    int drawCalls = 0;
    std::unordered_map<std::string, int> failed;  // shaders reported once each

    explicit Impl(std::filesystem::path folder) : shaders(std::move(folder)) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // The vertex array records this index buffer and the attribute setup below, so binding it
        // in Draw brings them back.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        // The attribute slots that the shader library binds: 0 position, 2 colour, 3 texture coordinate.
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
        glBindVertexArray(0);
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // GL's default minifying filter wants mipmaps; with only this one level the texture would
        // be incomplete and would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    ~Impl() {
        // Without a context no GL call may be made, so the names are simply dropped.
        if (gl::ContextGeneration() == 0) return;
        shaders.Clear();
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteTextures(1, &whiteTexture);
    }

    // A run's material names the shader; without one, the ink chooses between the two built-in
    // names. Null means that the program could not be made, and Draw then skips that run while the
    // others still appear.
    ShaderProgram* ProgramFor(const UiDrawRun& run) {
        const std::string name = run.material                 ? run.material->shader()
                                 : run.ink == UiInk::Coverage ? std::string("ui_text")
                                                              : std::string("ui");
        try {
            const ShaderSource& source = shaders.Source(name);
            static const std::vector<std::string> none;
            // Scene shaders read the shadow filter's size; the interface draws no shadows.
            return &shaders.Program(source, run.material ? run.material->keywords() : none,
                                    "#define TF_SHADOW_TAPS 1\n");
        } catch (const std::exception& error) {
            // The count goes by shader name, so a shader that fails in each frame is reported
            // once, though it is tried again every time.
            if (failed[name]++ == 0) faults::Report("interface", error.what());
            return nullptr;
        }
    }

    GLuint TextureName(const Texture* texture) {
        if (!texture) return whiteTexture;
        detail::GpuTexture* gpu = detail::Upload(*texture);
        return gpu ? gpu->texture : whiteTexture;
    }

    void ApplyBlend(BlendMode blend) {
        switch (blend) {
            case BlendMode::Off:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that the target's coverage adds up: 0.5 over 1
                // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                // The colour already holds its alpha: half-clear red is (0.5, 0, 0, 0.5), and over
                // white it gives (1, 0.5, 0.5).
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                break;
        }
    }

    /// Fills the program's material slots from the run's material; the main texture falls back on the
    /// run's picture.
    void Bind(ShaderProgram& program, const UiDrawRun& run) {
        glUniformMatrix4fv(program.frame[static_cast<int>(FrameUniform::ViewProj)], 1, GL_FALSE,
                           glm::value_ptr(run.viewProj));
        const glm::mat4 identity(1);
        glUniformMatrix4fv(program.frame[static_cast<int>(FrameUniform::Model)], 1, GL_FALSE, glm::value_ptr(identity));
        glUniform4f(program.frame[static_cast<int>(FrameUniform::Time)], static_cast<float>(Time::time()),
                    static_cast<float>(Time::unscaledTime()), 0, 0);
        const Material* material = run.material;
        // Properties are set anew for each run, since a program keeps its uniforms between draws
        // and would otherwise show the values of an earlier run. A colour wins over a vector of
        // the same name, and the shader's fallback serves when neither is set.
        for (const ShaderProgram::Slot& slot : program.properties) {
            const Color* color = material ? material->colors().Find(slot.name) : nullptr;
            const glm::vec4* vector = material ? material->vectors().Find(slot.name) : nullptr;
            const float* number = material ? material->floats().Find(slot.name) : nullptr;
            glm::vec4 v = slot.fallback;
            if (color)
                v = color->ToVec4();
            else if (vector)
                v = *vector;
            switch (slot.type) {
                case GL_FLOAT_VEC4:
                    glUniform4fv(slot.location, 1, glm::value_ptr(v));
                    break;
                case GL_FLOAT_VEC3:
                    glUniform3fv(slot.location, 1, glm::value_ptr(v));
                    break;
                case GL_FLOAT_VEC2:
                    glUniform2fv(slot.location, 1, glm::value_ptr(v));
                    break;
                case GL_FLOAT:
                    glUniform1f(slot.location, number ? *number : slot.fallback.x);
                    break;
                case GL_INT:
                case GL_BOOL:
                    glUniform1i(slot.location, static_cast<int>(number ? *number : slot.fallback.x));
                    break;
                case GL_SAMPLER_2D: {
                    const Texture* texture = nullptr;
                    if (material)
                        if (const Ref<Texture>* ref = material->textures().Find(slot.name)) texture = ref->get();
                    if (!texture && slot.name == "_MainTex") texture = run.texture;
                    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot.unit));
                    glBindTexture(GL_TEXTURE_2D, TextureName(texture));
                    break;
                }
                default:
                    break;
            }
        }
        glActiveTexture(GL_TEXTURE0);
    }

    void Draw(const UiDrawList& list, glm::ivec2 size) {
        // Reset before the early return, so that an empty list reports 0 calls.
        drawCalls = 0;
        if (list.runs.empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        const std::size_t vertexBytes = list.vertices.size() * sizeof(UiVertex);
        // Grows to twice the need: a first list of 1000 bytes allocates 2000, and later lists up
        // to that size reuse the buffer.
        if (vertexBytes > vertexCapacity) {
            vertexCapacity = vertexBytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
        // Must come after the vertex array is bound, as this binding belongs to it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        const std::size_t indexBytes = list.indices.size() * sizeof(std::uint32_t);
        if (indexBytes > indexCapacity) {
            indexCapacity = indexBytes * 2;
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.indices.data());
        for (const UiDrawRun& run : list.runs) {
            ShaderProgram* program = ProgramFor(run);
            if (!program) continue;
            glUseProgram(program->id);
            Bind(*program, run);
            // Runs without a material blend as premultiplied, which is how sprite textures hold
            // their alpha; a material's shader brings its own mode.
            ApplyBlend(run.material ? program->source->blend : BlendMode::Premultiplied);
            if (run.clip) {
                glEnable(GL_SCISSOR_TEST);
                // GL rejects a negative width or height and would keep the earlier box; clamped to
                // 0, an empty clip hides the whole run. GL counts the box from the window's lower
                // left corner, and the clip is passed on in that form.
                glScissor(run.clip->x, run.clip->y, std::max(run.clip->z, 0), std::max(run.clip->w, 0));
            } else {
                // The run before may have left the test on.
                glDisable(GL_SCISSOR_TEST);
            }
            // The offset is in bytes, 4 to an index: firstIndex 6 starts at byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.firstIndex) * 4));
            ++drawCalls;
        }
        // Sets fixed values, not the state found on entry.
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glUseProgram(0);
    }
};

UiBatcher::UiBatcher(std::filesystem::path shaderFolder) : impl_(std::make_unique<Impl>(std::move(shaderFolder))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
UiBatcher::~UiBatcher() = default;

void UiBatcher::Draw(const UiDrawList& list, glm::ivec2 windowSize) {
    impl_->Draw(list, windowSize);
}

int UiBatcher::drawCalls() const {
    return impl_->drawCalls;
}

}  // namespace tf
