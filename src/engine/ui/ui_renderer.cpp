/*
 * Turns the root canvases into one draw list and draws it over the frame. `Build` walks the roots
 * in the order it gets them, moves each visible graphic's pieces into world space and adds a run
 * per piece, so later runs lie over earlier ones. `DrawFrame` fills `list_` this way at the
 * window's current size and passes it to the batcher; the list stays readable until the next
 * frame.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/fault.h"
#include "engine/render/camera.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace tf {
namespace {

// A camera canvas with no camera set is treated as an overlay; a world-space canvas never is.
bool IsOverlay(const Canvas& canvas) {
    return canvas.renderMode == RenderMode::ScreenSpaceOverlay ||
           (canvas.renderMode == RenderMode::ScreenSpaceCamera && !canvas.worldCamera);
}

// Rounds outward so that partly covered edge pixels are kept: 10.4 to 20.2 becomes start 10, width
// 11.
glm::ivec4 Pixels(const Rect& clip) {
    const glm::ivec2 lo(glm::floor(clip.min())), hi(glm::ceil(clip.max()));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// On a screen 1000 wide with an area from 100 to 900, the bars cover 0 to 100 and 900 to 1000. A
// gap of half a pixel or less gets no bar.
void AddBars(UiDrawList& list, const glm::mat4& viewProj, glm::vec2 size, const Rect& area, Color color) {
    UiMesh mesh;
    if (area.min().x > 0.5f) mesh.AddQuad({0, 0}, {area.min().x, size.y}, {0, 0}, {1, 1}, color);
    if (area.max().x < size.x - 0.5f) mesh.AddQuad({area.max().x, 0}, size, {0, 0}, {1, 1}, color);
    UiDrawRun run;
    run.viewProj = viewProj;
    list.Add(run, mesh.vertices, mesh.indices);
}

}  // namespace

UiRenderer::UiRenderer(Window& window, std::filesystem::path shaderFolder)
    : window_(window), batcher_(std::move(shaderFolder)) {}

UiRenderer::~UiRenderer() = default;

void UiRenderer::Build(UiDrawList& list, glm::ivec2 size) {
    list.Clear();
    const glm::vec2 screen(size);
    // One unit is one pixel, with the origin at the bottom left. The deep range keeps graphics
    // moved or turned along z from being cut off.
    const glm::mat4 overlay = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -1e5f, 1e5f);
    std::vector<UiPiece> pieces;
    std::vector<UiVertex> vertices;
    bool barsDrawn = false;
    for (Canvas* root : Canvas::RootCanvases()) {
        const bool isOverlay = IsOverlay(*root);
        if (isOverlay && !barsDrawn) {
            // The side bars lie over the scene and under the overlays.
            barsDrawn = true;
            // Only the first overlay root is asked for bars, since the flag is already set even if
            // it has no enabled scaler.
            if (const auto* scaler = root->object().Get<CanvasScaler>(); scaler && scaler->enabled())
                AddBars(list, overlay, screen, scaler->Area(), scaler->sideBarColor);
        }
        glm::mat4 viewProj = overlay;
        if (!isOverlay) {
            const Camera* camera = root->eventCamera();
            // With no camera there is no view to project through, so the whole canvas is left out.
            if (!camera) continue;
            viewProj = camera->viewProjection();
        }
        WalkCanvas(*root, [&](const GraphicVisit& visit) {
            if (!visit.drawn || visit.alpha <= 0) return;
            Graphic& graphic = *visit.graphic;
            pieces.clear();
            Guarded("interface", [&] { graphic.CollectPieces(pieces); });
            if (pieces.empty()) return;
            const glm::mat4& toWorld = graphic.rectTransform().localToWorld();
            for (const UiPiece& piece : pieces) {
                vertices = piece.mesh.vertices;
                for (UiVertex& vertex : vertices) {
                    // Positions are transformed here, so a run needs only the view projection and
                    // not a matrix for each graphic.
                    vertex.position = glm::vec3(toWorld * glm::vec4(vertex.position, 1));
                    // The alpha handed down by the walk scales the vertex's own byte: 200 at 0.5
                    // becomes 100.
                    vertex.color.w = static_cast<std::uint8_t>(std::lround(vertex.color.w * visit.alpha));
                }
                UiDrawRun run;
                run.viewProj = viewProj;
                run.texture = piece.texture;
                run.ink = piece.ink;
                // A graphic's material applies to its pictures only; letters, which use coverage
                // ink, ignore it.
                run.material = piece.ink == UiInk::Picture ? graphic.material.get() : nullptr;
                if (visit.clip) run.clip = Pixels(*visit.clip);
                list.Add(run, vertices, piece.mesh.indices);
            }
        });
    }
}

void UiRenderer::DrawFrame() {
    const glm::ivec2 size = window_.size();
    Build(list_, size);
    batcher_.Draw(list_, size);
}

}  // namespace tf
