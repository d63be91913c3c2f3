/*
 * Adds no pieces and leaves the mesh empty, so the graphic keeps its rectangle without geometry.
 */
#include "framework/rendering/no_graphic.h"

#include "engine/core/type.h"

namespace tf {

void NoGraphic::Describe(Type<NoGraphic>& type) {
    type.Base<Graphic>();
}

void NoGraphic::CollectPieces(std::vector<UiPiece>& pieces) {
    (void)pieces;
}

void NoGraphic::PopulateMesh(UiMesh& mesh) {
    mesh.Clear();
}

}  // namespace tf
