#pragma once

#include "engine/core/color.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace tf {

/// One corner of an interface triangle: a world position, a colour with straight alpha and a texture
/// coordinate (v = 0 at the picture's bottom).
struct UiVertex {
    glm::vec3 position{0};
    glm::u8vec4 color{255};
    glm::vec2 uv{0};
};

/// How the texture of a run of interface triangles is read: a picture with premultiplied alpha, or
/// the single coverage channel of the glyph atlas.
enum class UiInk : std::uint8_t { Picture, Coverage };

/// A run of triangles that draws with one texture, material, clip rectangle and view.
struct UiDrawRun {
    glm::mat4 viewProj{1};
    const Texture* texture = nullptr;  // nullptr: plain white
    Material* material = nullptr;      // a material of its own, or nullptr for the built-in interface shader
    UiInk ink = UiInk::Picture;
    std::optional<glm::ivec4> clip;  // x, y, width, height in window pixels from the bottom left
    std::uint32_t firstIndex = 0, indexCount = 0;
};

/// The interface's triangles for one frame, in drawing order. Runs that share their state merge.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawRun> runs;

    void Clear() {
        vertices.clear();
        indices.clear();
        runs.clear();
    }
    /// Appends triangles (indices into `add`) with the state of `run` (whose index range is ignored).
    void Add(const UiDrawRun& run, const std::vector<UiVertex>& add, const std::vector<std::uint32_t>& triangles);
};

/// Draws an interface draw list into the window over what the cameras drew: depth test off, blended
/// with premultiplied alpha, clipped by scissor rectangles. Needs the drawing context.
class UiBatcher {
public:
    explicit UiBatcher(std::filesystem::path shaderFolder);
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    void Draw(const UiDrawList& list, glm::ivec2 windowSize);
    /// Draw calls of the last `Draw`.
    int drawCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
