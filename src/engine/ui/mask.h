#pragma once

#include "engine/scene/component.h"

namespace tf {

/// Clips the graphics below its object to its rectangle (on screen, the box around it). The object's
/// own graphic draws as the mask's face unless `showMaskGraphic` is off; touches outside the
/// rectangle do not reach the clipped graphics.
class Mask : public Component {
public:
    static void Describe(Type<Mask>& type);

    bool showMaskGraphic = true;
};

/// Clips the graphics below its object to its rectangle, with no graphic of its own.
class RectMask2D : public Component {
public:
    static void Describe(Type<RectMask2D>& type);
};

}  // namespace tf
