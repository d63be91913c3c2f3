/*
 * Puts these assets back to their defaults on a change of scene: loading one subscribes it, and
 * the handler calls the subclass's `SetToDefault`.
 */
#include "framework/variables/scriptable_with_default.h"

#include "engine/core/type.h"
#include "engine/scene/scene.h"

namespace tf {

void ScriptableWithDefault::Describe(Type<ScriptableWithDefault>& type) {
    type.Base<GeneratableAsset>();
}

void ScriptableWithDefault::SceneChanged(SceneId scene1, SceneId scene2) {
    // Equal ids mean no change of scene, so the current value stays.
    if (scene1 != scene2) SetToDefault(false);
}

void ScriptableWithDefault::OnLoad() {
    Scenes::activeSceneChanged().Add(*this, [this](SceneId previous, SceneId next) { SceneChanged(previous, next); });
    Enabling();
}

void ScriptObj_Variable::Describe(Type<ScriptObj_Variable>& type) {
    type.Base<ScriptableWithDefault>();
}

}  // namespace tf
