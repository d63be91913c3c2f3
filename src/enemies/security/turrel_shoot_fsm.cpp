/*
 * Replaces the base gun's shot with an immediate hit: the agent takes damage and a level push
 * whatever stands between, then a separate ray looks for glass to break.
 */
#include "enemies/security/turrel_shoot_fsm.h"

#include "enemies/perception/senses_links.h"
#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/debugdraw/ddraw.h"

namespace tf {

void TurrelShootFSM::Describe(Type<TurrelShootFSM>& type) {
    type.Base<ShootingModFSM>();
    type.Field("damage", &TurrelShootFSM::damage);
    type.Field("killImpulse", &TurrelShootFSM::killImpulse);
    type.Field("glassMask", &TurrelShootFSM::glassMask);
}

void TurrelShootFSM::Shoot() {
    SceneObject* agent = senses_links::Agent();
    if (!agent) return;
    const glm::vec3 own = transform().position();
    glm::vec3 d = agent->transform().position() - own;
    d.y = 0;
    const float length = glm::length(d);
    // An agent straight above or below leaves no level direction; zero then avoids a division by
    // zero, and the hit carries no push.
    const glm::vec3 direction = length > 1e-6f ? d / length : glm::vec3(0);
    // Unlike the turret itself, a guard's turret gun takes no share of the pack's damage factor.
    senses_links::HitAgent(damage, direction * killImpulse);

    RaycastHit hit;
    // The ray runs level from kEyeHeight above the gun for half of visionDistance, so 10 would
    // reach 5 units, however near the agent is.
    if (DDraw::Raycast(own + glm::vec3(0, kEyeHeight, 0), direction, hit, visionDistance * 0.5f, glassMask) &&
        hit.collider)
        if (Component* breakable = senses_links::ShotBreakable(*hit.collider))
            senses_links::Break(*breakable, hit.point, direction);
}

}  // namespace tf
