/*
 * Redraws a ring sector for a changing value: OnLateFrame notices the change and calls
 * GenerateMesh, which comes back to ConstructMesh for the shape.
 */
#include "framework/meshes/progress_bar_mesh.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"

#include <cmath>

namespace tf {
namespace {

constexpr int kSides = 64;
// Smaller moves than this are not worth a new mesh.
constexpr float kRebuildStep = 0.005f;

}  // namespace

void ProgressBarMesh::Describe(Type<ProgressBarMesh>& type) {
    type.Base<GeometryGenerator>();
    type.Field("R0", &ProgressBarMesh::R0);
    type.Field("R1", &ProgressBarMesh::R1);
    type.Field("value", &ProgressBarMesh::value);
}

void ProgressBarMesh::ConstructMesh() {
    // A value of 0.25 sweeps from -90 to 0 degrees.
    GenerateRingSectorUV(R0, R1, value.Value() * -360, 0, kSides);
}

void ProgressBarMesh::OnLateFrame() {
    const float now = value.Value();
    // Measured from the last built value, not the last frame's, so slow changes add up until they
    // trigger a rebuild.
    if (std::abs(now - valueOld) <= kRebuildStep) return;
    valueOld = now;
    GenerateMesh(true);
}

}  // namespace tf
