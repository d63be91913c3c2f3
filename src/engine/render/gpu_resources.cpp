/*
 * Copies meshes and textures to OpenGL and reads pixels back. Each GPU object carries the number
 * of the context it was made in; Upload and Prepare reuse it while that number and the recorded
 * state match, and otherwise refresh or replace it. Destructors delete GL names only in the
 * context that made them. A multisampled render texture is drawn through the framebuffer from
 * DrawFramebuffer and must pass through Resolve before its texture or ReadPixels shows the
 * drawing. Image rows run top first and GL rows bottom first, so uploads and readbacks both flip
 * them.
 */
#include "engine/render/gpu_resources.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tf {

namespace gl {
namespace {
// Counts up and is never reset, so a number is not used twice: after begin, end, begin the current
// context is 2, and objects stamped 1 no longer match.
std::uint64_t generation = 0;
std::uint64_t current = 0;
}  // namespace

std::uint64_t ContextGeneration() {
    return current;
}
void BeginContext() {
    current = ++generation;
}
void EndContext() {
    current = 0;
}

GLenum TakeError() {
    GLenum first = GL_NO_ERROR;
    // The limit ends the loop even if glGetError never comes back to GL_NO_ERROR.
    for (int i = 0; i < 16; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = error;
    }
    return first;
}
}  // namespace gl

namespace detail {

void GpuMeshDeleter::operator()(GpuMesh* gpu) const {
    delete gpu;
}

void GpuTextureDeleter::operator()(GpuTexture* gpu) const {
    delete gpu;
}

GpuMesh::~GpuMesh() {
    // Names from an ended context mean nothing now, and the same numbers may belong to other
    // objects in a newer context, so they are dropped without a GL call.
    if (context != gl::ContextGeneration()) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
}

GpuTexture::~GpuTexture() {
    if (context != gl::ContextGeneration()) return;
    if (texture) glDeleteTextures(1, &texture);
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
    if (msaaFramebuffer) glDeleteFramebuffers(1, &msaaFramebuffer);
    if (msaaColor) glDeleteRenderbuffers(1, &msaaColor);
    if (msaaDepth) glDeleteRenderbuffers(1, &msaaDepth);
}

namespace {

// One interleaved vertex as the buffer stores it: 12 + 12 + 4 + 8 + 4 + 4 = 44 bytes. The
// attribute setup in Upload takes its offsets and stride from here, so a changed member needs its
// Attribute call changed too.
struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
    std::uint8_t boneIndex[4];
    std::uint8_t boneWeight[4];
};
static_assert(sizeof(Vertex) == 44);

// Clamps to 0..1 and rounds to the nearest step: 0.25 gives 63.75 + 0.5, cut to 64, and 2.0 gives
// 255.
std::uint8_t Byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Records the currently bound GL_ARRAY_BUFFER in the bound vertex array, so both must be bound
// before the call.
void Attribute(GLuint index, GLint count, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalized, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

GpuMesh* Upload(const Mesh& mesh) {
    const std::uint64_t context = gl::ContextGeneration();
    if (!context) return nullptr;
    GpuMesh* gpu = mesh.gpu();
    // A mesh already found undrawable is remembered as such, so it costs no second check until its
    // version changes.
    if (gpu && gpu->context == context && gpu->version == mesh.version()) return gpu->drawable ? gpu : nullptr;
    if (!gpu || gpu->context != context) {
        gpu = new GpuMesh();
        gpu->context = context;
        mesh.SetGpu(gpu);
        glGenVertexArrays(1, &gpu->vao);
        glGenBuffers(1, &gpu->vertexBuffer);
        glGenBuffers(1, &gpu->indexBuffer);
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer);
        // The index buffer binding is part of the vertex array's state, which is why the branch
        // for an existing mesh binds only the vertex array and the vertex buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indexBuffer);
        Attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
        Attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
        Attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
        Attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
        // Not normalized, so index 7 reaches the shader as 7.0; colours and weights are
        // normalized, so their 255 arrives as 1.0.
        Attribute(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(Vertex, boneIndex));
        Attribute(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, boneWeight));
    } else {
        glBindVertexArray(gpu->vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer);
    }
    // Recorded before the drawable test, so that a rejected mesh also counts as up to date.
    gpu->version = mesh.version();
    gpu->drawable = mesh.IsConsistent() && mesh.vertexCount() > 0;
    if (!gpu->drawable) {
        glBindVertexArray(0);
        return nullptr;
    }

    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    const auto& uv = mesh.uv();
    const auto& weights = mesh.boneWeights();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = vertices[i];
        std::memcpy(v.position, &positions[i], sizeof(v.position));
        // Missing attributes get defaults per vertex: normal up, colour white, uv zero. A mesh
        // with fewer normals than positions is still filled completely.
        const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0, 1, 0);
        std::memcpy(v.normal, &n, sizeof(v.normal));
        const Color c = i < colors.size() ? colors[i] : Color::kWhite;
        v.color[0] = Byte(c.r), v.color[1] = Byte(c.g), v.color[2] = Byte(c.b), v.color[3] = Byte(c.a);
        const glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0);
        std::memcpy(v.uv, &t, sizeof(v.uv));
        if (i < weights.size()) {
            for (int k = 0; k < 4; ++k) {
                v.boneIndex[k] = static_cast<std::uint8_t>(std::clamp(weights[i].boneIndex[k], 0, 255));
                v.boneWeight[k] = Byte(weights[i].weight[k]);
            }
        } else {
            // A vertex without weights follows bone 0 fully, so its weights still add up to one.
            std::memset(v.boneIndex, 0, 4);
            v.boneWeight[0] = 255, v.boneWeight[1] = v.boneWeight[2] = v.boneWeight[3] = 0;
        }
    }
    gpu->skinned = !weights.empty();

    std::vector<std::uint32_t> indices;
    gpu->submeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& triangles = mesh.triangles(s);
        // All submeshes share one index buffer, and a range counts indices, not bytes: submeshes
        // of 6 and 3 indices become {0, 6} and {6, 3}.
        gpu->submeshes.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }

    // Buffers are grown, never shrunk, so that meshes rebuilt each frame reuse their storage.
    const std::size_t vertexBytes = vertices.size() * sizeof(Vertex);
    // The capacity is the size of the last allocation, not of the data now in use. After 100
    // vertices (4400 bytes), a rebuild with 60 writes 2640 bytes into the same storage and leaves
    // the old tail, which the new indices do not reach.
    if (vertexBytes > gpu->vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices.data(), GL_DYNAMIC_DRAW);
        gpu->vertexCapacity = vertexBytes;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices.data());
    }
    const std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    if (indexBytes > gpu->indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(), GL_DYNAMIC_DRAW);
        gpu->indexCapacity = indexBytes;
    } else if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());
    }
    // Unbinding keeps later index buffer bindings elsewhere from changing this mesh's vertex
    // array.
    glBindVertexArray(0);
    return gpu;
}

namespace {

void SetSampling(const Texture& texture) {
    // Neither filter uses mipmaps. Upload fills only level 0, and with GL's default minifying
    // filter such a texture would be incomplete and not sample properly.
    const GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GpuTexture* Upload(const Texture& texture) {
    // A render texture gets its pixels from drawing, so it needs buffers rather than an image
    // upload.
    if (const auto* target = dynamic_cast<const RenderTexture*>(&texture)) return Prepare(*target);
    const std::uint64_t context = gl::ContextGeneration();
    if (!context) return nullptr;
    GpuTexture* gpu = texture.gpu();
    const bool fresh = !gpu || gpu->context != context;
    // Two kinds of change are tracked: a new version means a full upload, while dirty rows (x is
    // the first row, y the count) under the same version mean a partial one.
    if (!fresh && gpu->version == texture.version() && texture.dirtyRows().y == 0) return gpu->texture ? gpu : nullptr;
    const Image& image = texture.image();
    if (image.width <= 0 || image.height <= 0) return nullptr;
    if (fresh) {
        gpu = new GpuTexture();
        gpu->context = context;
        texture.SetGpu(gpu);
        glGenTextures(1, &gpu->texture);
    }
    glBindTexture(GL_TEXTURE_2D, gpu->texture);
    const bool single = texture.format() == TextureFormat::R8;
    // GL expects rows padded to 4 bytes by default; a one-byte-per-pixel row 5 wide would be read
    // as 8 bytes and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Our images start with the top row; textures start at the bottom (v = 0 is the picture's
    // bottom edge), so rows go up flipped.
    const std::size_t stride = static_cast<std::size_t>(image.width) * (single ? 1 : 4);
    // Takes `count` image rows from `first` on and returns them in reverse order, tightly packed.
    auto flipped = [&](int first, int count) {
        std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(count));
        for (int y = 0; y < count; ++y)
            std::memcpy(&rows[static_cast<std::size_t>(count - 1 - y) * stride],
                        &image.rgba[static_cast<std::size_t>(first + y) * stride], stride);
        return rows;
    };
    // A full upload also covers any dirty rows, so they need no separate pass before being cleared
    // below.
    if (fresh || gpu->version != texture.version()) {
        const std::vector<std::uint8_t> pixels = flipped(0, image.height);
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, image.width, image.height, 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        SetSampling(texture);
        gpu->version = texture.version();
        gpu->size = {image.width, image.height};
    } else {
        const glm::ivec2 rows = texture.dirtyRows();
        const std::vector<std::uint8_t> pixels = flipped(rows.x, rows.y);
        // The offset counts from the bottom. In an image 8 high, dirty rows 1 and 2 start at 8 - 1
        // - 2 = 5: row 2 goes to GL row 5 and row 1 to GL row 6.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, image.height - rows.x - rows.y, image.width, rows.y,
                        single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    texture.ClearDirtyRows();
    return gpu;
}

GpuTexture* Prepare(const RenderTexture& texture) {
    const std::uint64_t context = gl::ContextGeneration();
    if (!context) return nullptr;
    // A zero or negative size becomes 1, since GL cannot allocate an empty texture storage.
    const glm::ivec2 size(std::max(texture.width(), 1), std::max(texture.height(), 1));
    int samples = std::max(texture.antiAliasing, 1);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below: if 8 samples are asked for and the device has 4,
    // comparing the request itself would rebuild the buffers on each call.
    samples = std::min(samples, static_cast<int>(maxSamples));
    GpuTexture* gpu = texture.gpu();
    if (gpu && gpu->context == context && gpu->size == size && gpu->samples == samples &&
        gpu->depthBits == texture.depth)
        return gpu;
    // Storage from glTexStorage2D cannot be resized, so a change of size, samples or depth takes a
    // whole new object.
    gpu = new GpuTexture();
    gpu->context = context;
    gpu->size = size;
    gpu->samples = samples;
    gpu->depthBits = texture.depth;
    texture.SetGpu(gpu);

    glGenTextures(1, &gpu->texture);
    glBindTexture(GL_TEXTURE_2D, gpu->texture);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    SetSampling(texture);
    glGenFramebuffers(1, &gpu->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu->texture, 0);
    // Above 16 bits the buffer also carries a stencil, and the attachment point must match the
    // format. Depths of 1 to 16 get 16 bits, and 0 gets no depth buffer.
    const GLenum depthFormat = texture.depth > 16 ? GL_DEPTH24_STENCIL8 : GL_DEPTH_COMPONENT16;
    const GLenum depthAttachment = texture.depth > 16 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
    if (samples > 1) {
        // Drawn multisampled, then resolved into the single-sampled texture of the same format.
        glGenFramebuffers(1, &gpu->msaaFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu->msaaFramebuffer);
        glGenRenderbuffers(1, &gpu->msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu->msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gpu->msaaColor);
        if (texture.depth > 0) {
            glGenRenderbuffers(1, &gpu->msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, gpu->msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormat, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, gpu->msaaDepth);
        }
    } else if (texture.depth > 0) {
        glGenRenderbuffers(1, &gpu->depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu->depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, gpu->depthBuffer);
    }
    // Checks the framebuffer bound last, which is the multisampled one when there is one.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the render texture " + texture.name() + " could not be made on this device");
    return gpu;
}

GLuint DrawFramebuffer(const GpuTexture& gpu) {
    return gpu.msaaFramebuffer ? gpu.msaaFramebuffer : gpu.framebuffer;
}

void Resolve(const GpuTexture& gpu) {
    if (!gpu.msaaFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu.msaaFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gpu.framebuffer);
    // Copies colour only; depth stays behind. GL ES requires equal rectangles and matching formats
    // when resolving samples, so this cannot scale.
    glBlitFramebuffer(0, 0, gpu.size.x, gpu.size.y, 0, 0, gpu.size.x, gpu.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Image ReadFramebuffer(GLuint framebuffer, glm::ivec2 size) {
    Image image;
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
    // Reverses the rows, as glReadPixels delivers the bottom one first.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * stride],
                    &bottomUp[static_cast<std::size_t>(size.y - 1 - y) * stride], stride);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return image;
}

}  // namespace detail

// Reads the single-sampled framebuffer, because glReadPixels fails on a multisampled one. The
// image is empty when no buffers were made in the current context.
Image RenderTexture::ReadPixels() const {
    const detail::GpuTexture* gpu = gpu_.get();
    if (!gpu || gpu->context != gl::ContextGeneration()) return {};
    return detail::ReadFramebuffer(gpu->framebuffer, gpu->size);
}

}  // namespace tf
