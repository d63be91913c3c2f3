/*
 * Moves the marker with its enemy each frame and, once that enemy is gone or disabled, hides its
 * own object and shows the next marker. OnStart records the mesh's rest position and a start time,
 * from which OnFrame works out the bob.
 */
#include "enemies/fsm/enemy_arrow.h"

#include "enemies/fsm/enemy_fsm.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

#include <cmath>

namespace tf {

void EnemyArrow::Describe(Type<EnemyArrow>& type) {
    type.Field("deactivateOnDeath", &EnemyArrow::deactivateOnDeath);
    type.Field("activateOnDeath", &EnemyArrow::activateOnDeath);
    type.Field("enemyCircle", &EnemyArrow::enemyCircle);
    type.Field("enemyArrow", &EnemyArrow::enemyArrow);
    type.Field("enemyArrowMesh", &EnemyArrow::enemyArrowMesh);
    type.Field("enemyCircleFreq", &EnemyArrow::enemyCircleFreq);
    type.Field("arrowFreq", &EnemyArrow::arrowFreq);
    type.Field("arrowAmpl", &EnemyArrow::arrowAmpl);
}

void EnemyArrow::OnStart() {
    if (MeshRenderer* mesh = enemyArrowMesh.get()) enemyArrowMeshPos0 = mesh->transform().localPosition();
    startTime = Time::time();
}

void EnemyArrow::OnFrame() {
    EnemyFSM* enemy = deactivateOnDeath.get();
    // Death is read from the enemy machine being disabled, so switching that machine off for
    // another reason passes the marker on as well.
    if (enemy && enemy->enabled()) {
        if (SceneObject* circle = enemyCircle.get())
            circle->transform().Rotate({0, enemyCircleFreq * Time::deltaTime(), 0}, Space::World);
        if (SceneObject* arrow = enemyArrow.get()) arrow->transform().SetPosition(enemy->transform().position());
        if (MeshRenderer* mesh = enemyArrowMesh.get()) {
            const float t = static_cast<float>(Time::time() - startTime);
            // Offset from the rest position, not from the last frame, so errors do not add up. The
            // cosine starts at 1, hence at the top (+0.15); at 4 radians per second one swing
            // takes about 1.57 s.
            mesh->transform().SetLocalPosition(enemyArrowMeshPos0 +
                                               glm::vec3(0, std::cos(t * arrowFreq) * arrowAmpl, 0));
        }
        return;
    }
    object().SetActive(false);
    if (EnemyArrow* next = activateOnDeath.get()) next->object().SetActive(true);
}

}  // namespace tf
