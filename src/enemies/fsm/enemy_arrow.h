#pragma once

#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace tf {

class EnemyFSM;
class MeshRenderer;
class SceneObject;
template <class T>
class Type;

/// The target marker: a ring that spins round an enemy and an arrow that bobs over it. When the
/// enemy dies the marker hides and shows the next one, so a chain of markers walks from target to
/// target.
class EnemyArrow : public Component {
public:
    static void Describe(Type<EnemyArrow>& type);

    Ref<EnemyFSM> deactivateOnDeath;  // the marked enemy
    Ref<EnemyArrow> activateOnDeath;  // the marker shown next, optional
    Ref<SceneObject> enemyCircle;
    Ref<SceneObject> enemyArrow;
    Ref<MeshRenderer> enemyArrowMesh;
    float enemyCircleFreq = 90;  // degrees per second
    float arrowFreq = 4;         // radians per second
    float arrowAmpl = 0.15f;     // units

private:
    void OnStart() override;
    void OnFrame() override;

    glm::vec3 enemyArrowMeshPos0{0};
    double startTime = 0;  // the bob's clock starts with the level
};

}  // namespace tf
