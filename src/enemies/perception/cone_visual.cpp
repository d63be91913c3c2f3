/*
 * Looks up the object's mesh renderer and filter on creation and stores them with the filter's
 * mesh, beside the cone settings it registers.
 */
#include "enemies/perception/cone_visual.h"

#include "engine/core/codec.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace tf {

void ConeVisual::Describe(Type<ConeVisual>& type) {
    type.Field("distance", &ConeVisual::distance);
    type.Field("ang", &ConeVisual::ang);
    type.Field("sectorsN", &ConeVisual::sectorsN);
    type.Field("obstaclesMask", &ConeVisual::obstaclesMask);
}

void ConeVisual::OnCreate() {
    renderer_ = Get<MeshRenderer>();
    filter_ = Get<MeshFilter>();
    // Without a filter, mesh_ stays empty.
    if (MeshFilter* filter = filter_.get()) mesh_ = &filter->mesh();
}

}  // namespace tf
