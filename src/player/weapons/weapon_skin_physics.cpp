#include "player/weapons/weapon_skin.h"

// Apart from the rest of the visual: the physics and the drawing headers each name their own bounds.
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"

namespace tf {

void WeaponSkinX::ThrowOutWeapon(glm::vec3 dir) {
    if (Rigidbody* body = Get<Rigidbody>()) {
        body->SetIsKinematic(false);
        body->AddForce(dir * 6.0f + glm::vec3(0, 1, 0) * 0.7f, ForceMode::Impulse);
    }
    if (Collider* collider = Get<Collider>()) collider->SetEnabled(true);
    transform().SetParent(nullptr, true);
}

}  // namespace tf
