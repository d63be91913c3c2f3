#pragma once

#include "engine/render/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <vector>

namespace tf::detail {

/// A mesh's buffers on the graphics device.
struct GpuMesh {
    std::uint64_t context = 0;
    std::uint64_t version = 0;
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;  // bytes
    bool skinned = false;
    bool drawable = false;  // false when the mesh's triangles point past its vertices
    struct Range {
        std::uint32_t first = 0, count = 0;
    };
    std::vector<Range> submeshes;
    ~GpuMesh();
};

/// A texture on the graphics device; a render texture also has its frame buffers.
struct GpuTexture {
    std::uint64_t context = 0;
    std::uint64_t version = 0;
    GLuint texture = 0;
    GLuint framebuffer = 0, depthBuffer = 0;
    GLuint msaaFramebuffer = 0, msaaColor = 0, msaaDepth = 0;  // drawn into, then resolved into `texture`
    glm::ivec2 size{0};
    int samples = 1;
    int depthBits = 0;
    ~GpuTexture();
};

/// Uploads the mesh when it changed; nullptr when it has nothing to draw.
GpuMesh* Upload(const Mesh& mesh);
/// Uploads the texture when it changed; nullptr when it has no pixels.
GpuTexture* Upload(const Texture& texture);
/// Makes sure the render texture's buffers exist at its current size; returns them.
GpuTexture* Prepare(const RenderTexture& texture);
/// The framebuffer to draw into for `texture` (its multisampled one when it has one).
GLuint DrawFramebuffer(const GpuTexture& gpu);
/// Copies the multisampled drawing into the texture, when there is one.
void Resolve(const GpuTexture& gpu);

/// Reads back the pixels of the bound read framebuffer, top row first.
Image ReadFramebuffer(GLuint framebuffer, glm::ivec2 size);

}  // namespace tf::detail
