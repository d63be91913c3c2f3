/*
 * Builds the triangles of pictures in the interface. A `UiSprite` describes an image file and
 * makes its texture on first use; `UiImage` draws it whole, as nine slices or partly filled, and
 * falls back to plain colour when there is no sprite or it fails to load. `RawImage` draws a
 * chosen part of a texture as one quad. `UiImage` remembers the failed sprite in `failed_`, which
 * its drawing and size methods check before touching the texture.
 */
#include "engine/ui/image.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/render/resources.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tf {

void UiSprite::Describe(Type<UiSprite>& type) {
    type.Field("file", &UiSprite::file).Required();
    type.Field("pixelSize", &UiSprite::pixelSize);
    type.Field("pixelsPerUnit", &UiSprite::pixelsPerUnit);
    type.Field("border", &UiSprite::border);
}

UiSprite::UiSprite() = default;
UiSprite::~UiSprite() = default;

UiSprite& UiSprite::Create(std::string file, glm::ivec2 pixelSize, glm::vec4 border) {
    UiSprite& made = Resources::Make<UiSprite>(nullptr);
    made.file = std::move(file);
    made.pixelSize = pixelSize;
    made.border = border;
    return made;
}

Texture& UiSprite::texture() {
    // The inner `Sprite` is made on the first call and copies `file` and `pixelSize` then, so
    // these must be set before anything asks for the texture or size.
    if (!sprite_) {
        sprite_ = std::make_unique<Sprite>();
        sprite_->SetName(name());
        sprite_->file = file;
        sprite_->pixelSize = pixelSize;
    }
    return sprite_->texture();
}

glm::vec2 UiSprite::size() {
    return glm::vec2(texture().size());
}

glm::vec2 UiSprite::unitSize() {
    // At 100 pixels per unit one pixel is one interface unit; at 50, a picture 200 pixels wide
    // measures 400. The lower bound keeps a zero setting from dividing by zero.
    return size() * (100.0f / std::max(pixelsPerUnit, 1e-3f));
}

void UiImage::Describe(Type<UiImage>& type) {
    type.Base<Graphic>();
    type.Field("sprite", &UiImage::sprite);
    type.Field("imageType", &UiImage::type);  // "type" names the class in content
    type.Field("preserveAspect", &UiImage::preserveAspect);
    type.Field("fillCenter", &UiImage::fillCenter);
    type.Field("fillMethod", &UiImage::fillMethod);
    type.Field("fillOrigin", &UiImage::fillOrigin);
    type.Field("fillClockwise", &UiImage::fillClockwise);
    type.Field("fillAmount", &UiImage::fillAmount);
}

const Texture* UiImage::mainTexture() {
    UiSprite* current = sprite.get();
    // Compares with the sprite that failed, not a flag, so assigning another sprite tries again.
    if (!current || failed_ == current) return nullptr;
    try {
        return &current->texture();
    } catch (const std::exception& error) {
        // A missing picture draws plain colour; say so once.
        failed_ = current;
        faults::Report("interface", error.what());
        return nullptr;
    }
}

void UiImage::SetNativeSize() {
    if (UiSprite* current = sprite.get()) rectTransform().SetSizeDelta(current->unitSize());
}

// Zero when there is no sprite or it cannot load. The error is swallowed here, since `mainTexture`
// is what reports it.
float UiImage::preferredSize(RectAxis axis) const {
    UiSprite* current = sprite.get();
    if (!current || failed_ == current) return 0;
    try {
        return current->unitSize()[static_cast<int>(axis)];
    } catch (const std::exception&) {
        return 0;
    }
}

void UiImage::PopulateMesh(UiMesh& mesh) {
    const Rect r = rectTransform().rect();
    const Color c = drawColor();
    // `Sliced` dereferences the sprite, so without a usable one it becomes a plain quad. A filled
    // image keeps its shape, so a bar works with colour alone.
    if (!sprite || failed_ == sprite.get()) {
        if (type == ImageType::Filled) return Filled(mesh, r, c);
        return Simple(mesh, r, c);
    }
    switch (type) {
        case ImageType::Simple:
            return Simple(mesh, r, c);
        case ImageType::Sliced:
            return Sliced(mesh, r, c);
        case ImageType::Filled:
            return Filled(mesh, r, c);
    }
}

void UiImage::Simple(UiMesh& mesh, const Rect& r, Color c) {
    Rect area = r;
    UiSprite* current = failed_ == sprite.get() ? nullptr : sprite.get();
    if (preserveAspect && current) {
        const glm::vec2 own = current->size();
        // Guards both divisions below; with an empty side the quad just takes the whole rectangle.
        if (own.x > 0 && own.y > 0 && r.size.x > 0 && r.size.y > 0) {
            const float aspect = own.x / own.y;
            glm::vec2 size = r.size;
            // Shrinks the side that is too long. A 200 by 100 sprite in a 100 by 100 rectangle has
            // aspect 2, so the height becomes 50, and a pivot of 0.5 leaves 25 units below and
            // above.
            if (size.x / size.y > aspect)
                size.x = size.y * aspect;
            else
                size.y = size.x / aspect;
            // Centred on the pivot's side of the rectangle, as the rectangle's own pivot would have it.
            const glm::vec2 pivot = rectTransform().pivot();
            area = Rect{r.position + (r.size - size) * pivot, size};
        }
    }
    mesh.AddQuad(area.min(), area.max(), {0, 0}, {1, 1}, c);
}

// Draws a grid of three by three quads whose corners keep their size while the middle stretches.
// Needs a sprite, which `PopulateMesh` makes sure of.
void UiImage::Sliced(UiMesh& mesh, const Rect& r, Color c) {
    UiSprite& current = *sprite;
    const glm::vec2 pixels = current.size();
    if (pixels.x <= 0 || pixels.y <= 0) return;
    const float units = 100.0f / std::max(current.pixelsPerUnit, 1e-3f);
    // Border in units, shrunk evenly when the rectangle is smaller than the two borders together.
    glm::vec4 edge = current.border * units;
    // In `edge`, x and z are left and right, y and w bottom and top, so `axis + 2` is the opposite
    // side. Borders of 30 and 10 in a width of 20 give k = 0.5, hence 15 and 5.
    for (int axis = 0; axis < 2; ++axis) {
        const float total = edge[axis] + edge[axis + 2];
        if (total > r.size[axis] && total > 0) {
            const float k = r.size[axis] / total;
            edge[axis] *= k;
            edge[axis + 2] *= k;
        }
    }
    const std::array<float, 4> xs{r.min().x, r.min().x + edge.x, r.max().x - edge.z, r.max().x};
    const std::array<float, 4> ys{r.min().y, r.min().y + edge.y, r.max().y - edge.w, r.max().y};
    // Taken from the unshrunk border in pixels, so a squeezed corner still shows its whole part of
    // the picture.
    const glm::vec4 uvBorder = current.border / glm::vec4(pixels, pixels);
    const std::array<float, 4> us{0, uvBorder.x, 1 - uvBorder.z, 1};
    const std::array<float, 4> vs{0, uvBorder.y, 1 - uvBorder.w, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            const auto i = static_cast<std::size_t>(x), j = static_cast<std::size_t>(y);
            // Slices without area are skipped, such as the middle column when the borders take up
            // the full width.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
        }
}

void UiImage::Filled(UiMesh& mesh, const Rect& r, Color c) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 lo = r.min(), hi = r.max(), uvLo(0), uvHi(1);
        // Origin 0 fills from the left or bottom, any other value from the opposite side. The
        // texture range is cut by the same amount, so the picture is uncovered and not squeezed.
        if (fillOrigin == 0) {
            hi[axis] = lo[axis] + r.size[axis] * amount;
            uvHi[axis] = amount;
        } else {
            lo[axis] = hi[axis] - r.size[axis] * amount;
            uvLo[axis] = 1 - amount;
        }
        mesh.AddQuad(lo, hi, uvLo, uvHi, c);
        return;
    }
    // Round the centre: a fan in the square from -1 to 1 that maps onto the rectangle, swept from the
    // origin's side by `amount` of a turn.
    static constexpr float kOriginAngles[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counter-clockwise, so a clockwise fill sweeps negative.
    const float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
    const glm::vec2 centre = r.center(), half = r.size * 0.5f;
    auto onEdge = [](float degrees) {
        const glm::vec2 d(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
        // Dividing by the larger component pushes the point from the circle out to the square: 30
        // degrees, (0.87, 0.5), becomes (1, 0.58).
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    // The same point gives position and texture coordinate, so the picture stays in place however
    // much is filled.
    auto add = [&](glm::vec2 p) { return mesh.AddVertex(centre + p * half, c, glm::vec2(0.5f) + p * 0.5f); };
    const std::uint32_t hub = add(glm::vec2(0));
    std::vector<float> angles{start};
    // The square's corners lie at odd multiples of 45 degrees; each one the sweep passes is a point.
    const float end = start + sweep;
    const float step = sweep > 0 ? 90.0f : -90.0f;
    // The first corner strictly beyond `start` in the direction of the sweep. From -90,
    // counter-clockwise gives floor(-1.5) + 1 = -1, so -45; clockwise gives ceil(-1.5) - 1 = -2,
    // so -135.
    float corner =
        (sweep > 0 ? std::floor((start - 45.0f) / 90.0f) + 1 : std::ceil((start - 45.0f) / 90.0f) - 1) * 90.0f + 45.0f;
    // Strict, so a corner that falls on `end` is not added twice. A clockwise quarter from the
    // bottom runs from -90 to -180 and passes only -135, which makes two triangles.
    while (sweep > 0 ? corner < end : corner > end) {
        angles.push_back(corner);
        corner += step;
    }
    angles.push_back(end);
    std::uint32_t previous = add(onEdge(angles.front()));
    // Each triangle joins the hub, the previous edge point and the next one. Without the corner
    // points a triangle would cut across the corner of the rectangle.
    for (std::size_t i = 1; i < angles.size(); ++i) {
        const std::uint32_t next = add(onEdge(angles[i]));
        mesh.AddTriangle(hub, previous, next);
        previous = next;
    }
}

void RawImage::Describe(Type<RawImage>& type) {
    type.Base<Graphic>();
    type.Field("texture", &RawImage::texture);
    type.Field("uvRect", &RawImage::uvRect);
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    const Rect r = rectTransform().rect();
    // In `uvRect`, x and y are the lower corner and z and w the size, so 0, 0, 1, 1 shows the
    // whole texture.
    mesh.AddQuad(r.min(), r.max(), {uvRect.x, uvRect.y}, {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, drawColor());
}

}  // namespace tf
