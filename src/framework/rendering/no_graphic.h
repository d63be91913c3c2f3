#pragma once

#include "engine/ui/graphic.h"

namespace tf {

/// An interface graphic that draws nothing but still takes touches in its rectangle, so that an
/// invisible part of a screen can catch them.
class NoGraphic : public Graphic {
public:
    static void Describe(Type<NoGraphic>& type);

    void CollectPieces(std::vector<UiPiece>& pieces) override;
    void PopulateMesh(UiMesh& mesh) override;
};

}  // namespace tf
