#pragma once

#include "engine/content/asset.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace tf {

/// A picture from an SVG (drawn at the pixel size asked for) or PNG file of the content folder,
/// for sprite renderers and the interface. Its texture holds premultiplied alpha.
class Sprite : public Asset {
public:
    static void Describe(Type<Sprite>& type);

    Sprite();
    ~Sprite() override;

    std::string file;             // content-relative .svg or .png
    glm::ivec2 pixelSize{0};      // size to draw an SVG at; 0 keeps the file's own
    float pixelsPerUnit = 100;    // how many pixels make one world unit on a sprite renderer
    glm::vec2 pivot{0.5f, 0.5f};  // the point of the picture that sits on its object, 0 to 1

    /// Size of the picture in pixels.
    glm::vec2 size();
    /// Made on first use; the file is read then.
    Texture& texture();
    /// The sprite material with this picture.
    Material& material();

private:
    std::unique_ptr<Texture> texture_;
    Material* material_ = nullptr;
};

/// Draws a sprite on a quad in its object's x-y plane, tinted by `color`.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Type<SpriteRenderer>& type);

    SpriteRenderer();

    Ref<Sprite> sprite;
    Color color = Color::kWhite;
    bool flipX = false;
    bool flipY = false;
    /// Drawn turned to face the camera that draws it, whatever its object's own turn (marks over heads).
    bool faceCamera = false;

    const Mesh* drawMesh() const override;
    glm::mat4 drawMatrix() const override;
    void PrepareForCamera(const Camera& camera) override;
    Material* drawMaterial(std::size_t index) const override;
    std::size_t drawMaterialCount() const override { return 1; }

private:
    void Rebuild() const;
    std::unique_ptr<Mesh> mesh_;
    mutable Sprite* builtFor_ = nullptr;
    mutable glm::vec2 builtSize_{0};
    mutable Color builtColor_;
    mutable bool builtFlipX_ = false, builtFlipY_ = false;
    glm::quat cameraRotation_{1, 0, 0, 0};
};

}  // namespace tf
