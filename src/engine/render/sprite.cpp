/*
 * Draws pictures as flat quads. A Sprite loads its file on first use and makes one material for
 * it; a SpriteRenderer keeps its own quad, with size, colour and flips baked into the vertices,
 * and rebuilds it from drawMesh when they change. For sprites that face the camera,
 * PrepareForCamera must run before drawMatrix.
 */
#include "engine/render/sprite.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/render/value_codecs.h"
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace tf {

void Sprite::Describe(Type<Sprite>& type) {
    type.Field("file", &Sprite::file);
    type.Field("pixelSize", &Sprite::pixelSize);
    type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
    type.Field("pivot", &Sprite::pivot);
}

Sprite::Sprite() {
    SetName("Sprite");
}

Sprite::~Sprite() = default;

Texture& Sprite::texture() {
    if (texture_) return *texture_;
    texture_ = std::make_unique<Texture>();
    texture_->SetName(name());
    std::filesystem::path path = file;
    // Relative paths start at the content folder if an application exists, otherwise at the
    // working directory.
    if (path.is_relative() && Application::Exists()) path = Application::Get().options().contentDir / path;
    Image image = LoadImage(path, pixelSize);
    // Premultiplied, so that the picture's soft edges blend without dark fringes.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // Adding 127 rounds to the nearest value: colour 100 at alpha 130 gives 13127 / 255 = 51,
        // where plain division would give 50. Alpha itself is unchanged.
        const unsigned a = image.rgba[i + 3];
        for (int c = 0; c < 3; ++c)
            image.rgba[i + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>((image.rgba[i + static_cast<std::size_t>(c)] * a + 127) / 255);
    }
    texture_->SetPixels(std::move(image));
    return *texture_;
}

glm::vec2 Sprite::size() {
    return glm::vec2(texture().size());
}

Material& Sprite::material() {
    if (!material_) {
        // One material serves all renderers of this sprite; their colours differ through the
        // vertices.
        material_ = &Material::Create("sprite", this);
        material_->SetName(name());
        material_->SetMainTexture(&texture());
    }
    return *material_;
}

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Renderer>();
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Field("color", &SpriteRenderer::color);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("faceCamera", &SpriteRenderer::faceCamera);
}

SpriteRenderer::SpriteRenderer() : mesh_(std::make_unique<Mesh>()) {
    castShadows = false;
    receiveShadows = false;
    mesh_->SetName("Sprite");
}

void SpriteRenderer::Rebuild() const {
    Sprite* current = sprite.get();
    glm::vec2 size(0);
    if (current) {
        try {
            // size() may load the picture and throw. The lower limit keeps a zero or negative
            // pixelsPerUnit from dividing by zero or mirroring the quad.
            size = current->size() / std::max(current->pixelsPerUnit, 1e-3f);
        } catch (const std::exception& error) {
            // A missing picture draws nothing; say so once.
            if (builtFor_ != current) faults::Report("sprite", error.what());
            builtFor_ = current;
            mesh_->Clear();
            return;
        }
    }
    if (current == builtFor_ && size == builtSize_ && color == builtColor_ && flipX == builtFlipX_ &&
        flipY == builtFlipY_ && mesh_->vertexCount() > 0)
        return;
    builtFor_ = current;
    builtSize_ = size;
    builtColor_ = color;
    builtFlipX_ = flipX;
    builtFlipY_ = flipY;
    if (!current) {
        mesh_->Clear();
        return;
    }
    // The pivot is a fraction of the size that lands on the origin: 64 by 32 pixels at 32 per unit
    // is 2 by 1, and pivot (0.5, 0.5) puts the corners at (-1, -0.5) and (1, 0.5).
    const glm::vec2 low = -current->pivot * size, high = low + size;
    // A flip swaps the texture coordinates and leaves the corners alone, so the pivot and triangle
    // winding hold.
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    mesh_->SetVertices({{low.x, low.y, 0}, {low.x, high.y, 0}, {high.x, high.y, 0}, {high.x, low.y, 0}});
    mesh_->SetUVs({{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}});
    mesh_->SetColors({color, color, color, color});
    mesh_->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh_->SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
}

void SpriteRenderer::PrepareForCamera(const Camera& camera) {
    cameraRotation_ = camera.transform().rotation();
}

glm::mat4 SpriteRenderer::drawMatrix() const {
    if (!faceCamera) return Renderer::drawMatrix();
    // The camera's rotation replaces the object's own; position and world scale still apply.
    // bounds() uses this matrix too, so it follows the last camera prepared.
    const glm::mat4 placed = glm::translate(glm::mat4(1), transform().position()) * glm::mat4_cast(cameraRotation_);
    return glm::scale(placed, transform().lossyScale());
}

const Mesh* SpriteRenderer::drawMesh() const {
    Rebuild();
    return mesh_->vertexCount() > 0 ? mesh_.get() : nullptr;
}

Material* SpriteRenderer::drawMaterial(std::size_t index) const {
    // A listed material wins, even a null one; the sprite's own fills slot 0 only.
    if (index < materials_.size()) return materials_[index].get();
    Sprite* current = sprite.get();
    return current && index == 0 ? &current->material() : nullptr;
}

}  // namespace tf
