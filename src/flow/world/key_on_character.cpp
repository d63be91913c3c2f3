/*
 * Lets a character hold a key and opens doors near it. OnStart gathers the doors, TakeKey or
 * TakeKeySilent sets hasKey, and from then on OnFrame tests each door for distance and a clear
 * line. Opening a door does not use the key up.
 */
#include "flow/world/key_on_character.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/search.h"
#include "engine/scene/transform.h"
#include "flow/world/door_script.h"
#include "framework/debugdraw/ddraw.h"

#include <glm/gtc/quaternion.hpp>

namespace tf {

void KeyOnCharacter::Describe(Type<KeyOnCharacter>& type) {
    type.Field("wallsMask", &KeyOnCharacter::wallsMask);
    type.Field("locPos", &KeyOnCharacter::locPos);
    type.Field("locAng", &KeyOnCharacter::locAng);
    type.Field("locScale", &KeyOnCharacter::locScale);
    type.Field("key", &KeyOnCharacter::key);
    type.Field("hasKey", &KeyOnCharacter::hasKey);
    type.Field("rotationSpeed", &KeyOnCharacter::rotationSpeed);
    type.Field("blinkMat", &KeyOnCharacter::blinkMat);
    type.Action("TakeKeySilent", &KeyOnCharacter::TakeKeySilent);
}

void KeyOnCharacter::OnStart() {
    doors.clear();
    // Doors that are inactive at this point are left out, and one enabled later is not added.
    for (DoorScript* door : Search::FindObjectsOfType<DoorScript>())
        if (door->isActiveAndEnabled()) doors.emplace_back(door);
}

void KeyOnCharacter::TakeKey(SceneObject& keyObject) {
    hasKey = true;
    key = Ref<SceneObject>(&keyObject);
    if (Collider* collider = keyObject.Get<Collider>()) collider->SetEnabled(false);
    Transform& held = keyObject.transform();
    // Parenting comes first, because the pose set below is relative to the carrier.
    held.SetParent(&transform(), false);
    held.SetLocalPosition(locPos);
    held.SetLocalEulerAngles(locAng);
    held.SetLocalScale(locScale);
}

void KeyOnCharacter::TakeKeySilent() {
    hasKey = true;
}

void KeyOnCharacter::OnFrame() {
    if (!hasKey) return;
    const glm::vec3 from = transform().position();
    for (const Ref<DoorScript>& ref : doors) {
        DoorScript* door = ref.get();
        if (!door) continue;
        const glm::vec3 d = from - door->transform().position();
        const float distance = glm::length(d);
        if (!(distance < door->openDistance)) continue;
        const glm::vec3 eye = from + glm::vec3(0, kEyeHeight, 0);
        const glm::vec3 toDoor = door->transform().position() - eye;
        // A hit on wallsMask along the ray counts as a wall in between; the door is tried again
        // next frame.
        if (DDraw::Raycast(eye, toDoor, distance, wallsMask)) continue;
        // This repeats each frame while the carrier stays in reach; Open ignores all calls after
        // the first.
        door->Open();
        if (SceneObject* carried = key.get()) carried->SetActive(false);
    }
}

}  // namespace tf
