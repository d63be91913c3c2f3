/*
 * Places a weapon model on a body, hides it, turns its shadows off and animates its size, working
 * from the placement fields that Describe names. OnCreate caches the renderer at the weapon's
 * root, and Hide needs it. SetToRoot and GrowScale both aim at the localScale field, so either
 * leads to the same final size.
 */
#include "player/weapons/weapon_skin.h"

#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/dlog.h"

namespace tf {

void WeaponSkinX::Describe(Type<WeaponSkinX>& type) {
    type.Field("twoHanded", &WeaponSkinX::twoHanded);
    type.Field("bodyPart", &WeaponSkinX::bodyPart);
    type.Field("localPos", &WeaponSkinX::localPos);
    type.Field("localAng", &WeaponSkinX::localAng);
    type.Field("localScale", &WeaponSkinX::localScale);
    type.Field("attackShakeType", &WeaponSkinX::attackShakeType);
    type.Field("shadowImmitters", &WeaponSkinX::shadowImmitters);
}

void WeaponSkinX::OnCreate() {
    _renderer = Get<MeshRenderer>();
}

void WeaponSkinX::DisableShadows() {
    for (const Ref<MeshRenderer>& renderer : shadowImmitters)
        if (renderer) renderer->castShadows = false;
}

glm::vec3 WeaponSkinX::GetShootPosition() {
    return transform().position();
}

Transform* WeaponSkinX::GetAimTransform() {
    return &transform();
}

void WeaponSkinX::SetToRoot(Transform& root, float rotationX) {
    transform().SetParent(&root, false);
    transform().SetLocalPosition(localPos);
    transform().SetLocalScale(localScale);
    glm::vec3 angles = localAng;
    // With localAng (10, 90, 0), a rotationX of 180 gives (180, 90, 0), while 0 keeps the 10.
    if (rotationX != 0) angles.x = rotationX;
    transform().SetLocalEulerAngles(angles);
}

void WeaponSkinX::Hide(bool hide) {
    if (!_renderer) {
        DLog::Log({DLog::Level::Normal, this, "Weapons"}, "There is no renderer at the root of the weapon {}",
                  object().name());
        // Returning here leaves the child renderers as they were too.
        return;
    }
    _renderer->SetEnabled(!hide);
    for (MeshRenderer* renderer : object().GetAllInChildren<MeshRenderer>(true)) renderer->SetEnabled(!hide);
}

void WeaponSkinX::GrowScale(float scaleDelay, float scaleTime) {
    // An earlier scale tween left running would write the scale against the new one. The growth
    // aims at the field rather than the current scale, so a restart halfway still ends at full
    // size.
    Tweens::Kill(transform());
    transform().SetLocalScale(glm::vec3(0));
    TweenOptions options;
    options.delay = scaleDelay;
    options.ease = Ease::OutElastic;
    Tween::Scale(transform(), localScale, scaleTime, options);
}

}  // namespace tf
