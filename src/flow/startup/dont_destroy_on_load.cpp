/*
 * Hands its object to the engine's keep-alive call on creation.
 */
#include "flow/startup/dont_destroy_on_load.h"

#include "engine/scene/scene_object.h"

namespace tf {

void DontDestroyOnLoad::OnCreate() {
    SceneObject::DontDestroyOnLoad(object());
}

}  // namespace tf
