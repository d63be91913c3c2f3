/*
 * Registers the two reference lists, scene objects and materials, with the type description under
 * their member names.
 */
#include "framework/schemes/ref_connector.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"

namespace tf {

void RefConnector::Describe(Type<RefConnector>& type) {
    type.Field("sceneObjs", &RefConnector::sceneObjs);
    type.Field("materials", &RefConnector::materials);
}

}  // namespace tf
