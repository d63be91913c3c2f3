/*
 * Reads picture files into plain pixel arrays, writes such arrays as PNG, and keeps the pixels of
 * textures. A texture reads its file through Load when its size or pixels are first asked for,
 * unless SetPixels has filled it before. Changes are recorded in two ways: SetPixels raises the
 * version, while SetAlphaRect widens a range of dirty rows.
 */
#include "engine/render/texture.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/resources.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tf {
namespace {

// Takes over `loaded` and frees it whether or not the conversion works. ABGR8888 names a packed
// 32-bit value, which on a little-endian machine lies in memory as R, G, B, A.
Image FromSurface(SDL_Surface* loaded, const std::filesystem::path& file) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        throw std::runtime_error(fmt::format("cannot convert the picture {} ({})", file.string(), SDL_GetError()));
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface row may be padded beyond width * 4 bytes,
    // and the image holds no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

Image LoadImage(const std::filesystem::path& file, glm::ivec2 size) {
    SDL_Surface* loaded = nullptr;
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // One side is enough: SDL_image works out a side of 0 from the picture's proportions.
    if (extension == ".svg" && (size.x > 0 || size.y > 0)) {
        SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
        if (!source)
            throw std::runtime_error(fmt::format("cannot open the picture {} ({})", file.string(), SDL_GetError()));
        loaded = IMG_LoadSizedSVG_RW(source, size.x, size.y);
        SDL_RWclose(source);
    } else {
        loaded = IMG_Load(file.string().c_str());
    }
    if (!loaded)
        throw std::runtime_error(fmt::format("cannot read the picture {} ({})", file.string(), IMG_GetError()));
    return FromSurface(loaded, file);
}

// Expects 4 bytes a pixel. The surface borrows the image's memory instead of copying it, so the
// pixels must stay in place until it is freed; the const_cast is there because SDL asks for a
// plain pointer.
void SavePng(const Image& image, const std::filesystem::path& file) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        throw std::runtime_error(fmt::format("cannot prepare the picture {} ({})", file.string(), SDL_GetError()));
    const int result = IMG_SavePNG(surface, file.string().c_str());
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error(fmt::format("cannot write the picture {} ({})", file.string(), IMG_GetError()));
}

void Texture::Describe(Type<Texture>& type) {
    type.Field("file", &Texture::file);
    type.Field("pixelSize", &Texture::pixelSize);
    type.Field("filterMode", &Texture::filterMode);
    type.Field("wrapMode", &Texture::wrapMode);
}

Texture::Texture() {
    SetName("Texture");
}

Texture::~Texture() = default;

Texture& Texture::Create(Image image, Object* owner) {
    Texture& texture = Resources::Make<Texture>(owner);
    texture.SetPixels(std::move(image));
    return texture;
}

void Texture::Load() const {
    if (loaded_) return;
    // Set before the read, so a file that fails throws once; later calls find a 0 by 0 picture
    // instead of trying again.
    loaded_ = true;
    if (file.empty()) return;
    std::filesystem::path path = file;
    if (path.is_relative() && Application::Exists()) path = Application::Get().options().contentDir / path;
    image_ = LoadImage(path, pixelSize);
}

int Texture::width() const {
    Load();
    return image_.width;
}

int Texture::height() const {
    Load();
    return image_.height;
}

const Image& Texture::image() const {
    Load();
    return image_;
}

// Marks the texture as loaded, so that a named file does not replace these pixels later. The dirty
// rows are cleared because they spoke of the old pixels.
void Texture::SetPixels(Image image, TextureFormat format) {
    image_ = std::move(image);
    format_ = format;
    loaded_ = true;
    dirtyRows_ = {0, 0};
    ++version_;
}

void Texture::SetAlphaRect(glm::ivec2 origin, glm::ivec2 size, const std::uint8_t* pixels) {
    Load();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const int px = origin.x + x, py = origin.y + y;
            if (px < 0 || py < 0 || px >= image_.width || py >= image_.height) continue;
            image_.rgba[static_cast<std::size_t>(py) * static_cast<std::size_t>(image_.width) +
                        static_cast<std::size_t>(px)] =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)];
        }
    // Only these rows need to reach the graphics device again.
    const int first = dirtyRows_.y == 0 ? origin.y : std::min(dirtyRows_.x, origin.y);
    const int last = dirtyRows_.y == 0 ? origin.y + size.y : std::max(dirtyRows_.x + dirtyRows_.y, origin.y + size.y);
    dirtyRows_ = {first, last - first};
}

void RenderTexture::Describe(Type<RenderTexture>& type) {
    type.Field("targetSize", &RenderTexture::targetSize);
    type.Field("depth", &RenderTexture::depth);
    type.Field("antiAliasing", &RenderTexture::antiAliasing);
}

RenderTexture::RenderTexture(int width, int height, int depthBits, int samples)
    : targetSize(width, height), depth(depthBits), antiAliasing(samples) {
    SetName("RenderTexture");
    // Keeps Load from looking for a file; the image held in memory stays empty.
    loaded_ = true;
}

RenderTexture& RenderTexture::Create(int width, int height, int depthBits, int samples, Object* owner) {
    return Resources::Make<RenderTexture>(owner, width, height, depthBits, samples);
}

}  // namespace tf
