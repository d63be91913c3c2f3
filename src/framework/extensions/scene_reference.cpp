/*
 * Describes SceneReference to the field table as a single field named "scenePath".
 */
#include "framework/extensions/scene_reference.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"

namespace tf {

void SceneReference::Describe(Type<SceneReference>& type) {
    type.Field("scenePath", &SceneReference::scenePath);
}

}  // namespace tf
