#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tf {

template <class T>
class Type;

namespace detail {
struct GpuTexture;
struct GpuTextureDeleter {
    void operator()(GpuTexture* gpu) const;
};
}  // namespace detail

enum class TextureFormat { RGBA8, R8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

/// Pixels top row first, as image files hold them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel (1 for the R8 format)

    glm::u8vec4 At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

/// Reads a PNG or an SVG file; an SVG is drawn at `size` pixels (0 keeps its own size). Throws
/// std::runtime_error naming the file when it cannot be read.
Image LoadImage(const std::filesystem::path& file, glm::ivec2 size = {0, 0});
/// Writes a PNG; throws std::runtime_error naming the file when it cannot be written.
void SavePng(const Image& image, const std::filesystem::path& file);

/// A picture that materials and sprites sample. Content names a PNG or SVG file of the content
/// folder; code may also fill one with pixels. The pixels are read on first use.
class Texture : public Asset {
public:
    static void Describe(Type<Texture>& type);

    Texture();
    ~Texture() override;

    /// A texture of the given pixels kept for `owner` (or for the run).
    static Texture& Create(Image image, Object* owner = nullptr);

    virtual int width() const;
    virtual int height() const;
    glm::ivec2 size() const { return {width(), height()}; }
    TextureFormat format() const { return format_; }

    /// Replaces the pixels; an R8 image holds one byte a pixel.
    void SetPixels(Image image, TextureFormat format = TextureFormat::RGBA8);
    /// Replaces a rectangle of an R8 texture with `pixels` (one byte each, rows from the top).
    void SetAlphaRect(glm::ivec2 origin, glm::ivec2 size, const std::uint8_t* pixels);
    const Image& image() const;

    std::uint64_t version() const { return version_; }
    /// The rows changed since the last upload (first row, row count), for partial uploads.
    glm::ivec2 dirtyRows() const { return dirtyRows_; }
    void ClearDirtyRows() const { dirtyRows_ = {0, 0}; }

    std::string file;         // content-relative path of a .png or .svg
    glm::ivec2 pixelSize{0};  // size to draw an SVG at; 0 keeps its own
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    detail::GpuTexture* gpu() const { return gpu_.get(); }
    void SetGpu(detail::GpuTexture* gpu) const { gpu_.reset(gpu); }

protected:
    void Load() const;

    mutable Image image_;
    mutable bool loaded_ = false;
    TextureFormat format_ = TextureFormat::RGBA8;
    std::uint64_t version_ = 1;
    mutable glm::ivec2 dirtyRows_{0, 0};
    mutable std::unique_ptr<detail::GpuTexture, detail::GpuTextureDeleter> gpu_;
};

/// A texture that a camera draws into. Its pixels live on the graphics device.
class RenderTexture : public Texture {
public:
    static void Describe(Type<RenderTexture>& type);

    RenderTexture() = default;
    RenderTexture(int width, int height, int depth = 24, int antiAliasing = 1);
    static RenderTexture& Create(int width, int height, int depth = 24, int antiAliasing = 1, Object* owner = nullptr);

    int width() const override { return targetSize.x; }
    int height() const override { return targetSize.y; }

    glm::ivec2 targetSize{256, 256};  // pixels
    int depth = 24;                   // bits of the depth buffer; 0 for none
    int antiAliasing = 1;             // samples per pixel: 1, 2, 4 or 8

    /// What was last drawn into it, top row first. Empty without a drawing context.
    Image ReadPixels() const;
};

}  // namespace tf
