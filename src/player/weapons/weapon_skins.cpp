/*
 * Gives each weapon family its look and sound during an attack. Guns play a particle effect and a
 * sound, and can draw a stretched trail that fades. Thrown weapons just make a sound, while melee
 * weapons schedule theirs in OnPreAttack and use SetAttackVisual for an animator alone. OnStart
 * has to run before the first DrawTrail, because it stores the opacity that a trail starts from.
 */
#include "player/weapons/weapon_skins.h"

#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "flow/services/audio_manager.h"
#include "framework/timers/singleton_timer.h"

namespace tf {
namespace {

void PlayUnlessNone(AudioPack::AudioPlace place, glm::vec3 position) {
    if (place != AudioPack::AudioPlace::None) AudioManager::PlayAtPosition(place, position, false);
}

void FadeOut(SpriteRenderer& sprite, float duration) {
    // A shot fired while the previous trail is still fading would otherwise leave two tweens
    // writing the same alpha.
    Tweens::Kill(sprite);
    Tween::To(
        sprite, [&sprite] { return sprite.color.a; }, [&sprite](float a) { sprite.color.a = a; }, 0.0f, duration);
}

}  // namespace

void FirearmSkin::Describe(Type<FirearmSkin>& type) {
    type.Base<WeaponSkinX>();
    type.Field("animationStyleN", &FirearmSkin::animationStyleN);
    type.Field("aimTransform", &FirearmSkin::aimTransform);
    type.Field("trail", &FirearmSkin::trail);
    type.Field("trailSR1", &FirearmSkin::trailSR1);
    type.Field("trailSR2", &FirearmSkin::trailSR2);
    type.Field("shootEffect", &FirearmSkin::shootEffect);
    type.Field("trailLifetime", &FirearmSkin::trailLifetime);
    type.Field("audioPlace", &FirearmSkin::audioPlace);
}

void FirearmSkin::OnStart() {
    if (trailSR1) {
        // The opacity is read before it is cleared; the other way round alpha0 would be 0 and no
        // trail would show.
        alpha0 = trailSR1->color.a;
        trailSR1->color.a = 0;
    }
    if (trailSR2) {
        Color tint = trailSR1->color;
        tint.a = 0;
        trailSR2->color = tint;
    }
}

void FirearmSkin::SetAttackVisual(ITargetable* attackTarget) {
    (void)attackTarget;
    if (shootEffect) shootEffect->Play();
    PlayUnlessNone(audioPlace, transform().position());
}

void FirearmSkin::SetAttackVisual(glm::vec3 attackDir) {
    // The typed null picks the pointer overload, which ignores its argument, so both kinds of
    // attack look and sound the same.
    SetAttackVisual(static_cast<ITargetable*>(nullptr));
    (void)attackDir;
}

void FirearmSkin::DrawTrail(glm::vec3 start, glm::vec3 end) {
    const float length = glm::length(start - end);
    Transform& trailTransform = *trail;
    glm::vec3 scale = trailTransform.localScale();
    // The world length of a trail model one unit long equals the shot's length.
    const float parentScaleY = trailTransform.lossyScale().y / scale.y;
    // With a local y of 3 and a lossy y of 6 the parents contribute 2, so a shot 10 long sets y to
    // 5, and 5 times 2 is 10 in the world.
    scale.y = length / parentScaleY;
    trailTransform.SetLocalScale(scale);
    for (const Ref<SpriteRenderer>& sprite : {trailSR1, trailSR2}) {
        if (!sprite) continue;
        sprite->color.a = alpha0;
        FadeOut(*sprite, trailLifetime);
    }
}

glm::vec3 FirearmSkin::GetShootPosition() {
    return shootEffect->transform().position();
}

Transform* FirearmSkin::GetAimTransform() {
    return aimTransform.get();
}

void MeleeSkin::IntChance::Describe(Type<IntChance>& type) {
    type.Field("style", &IntChance::style);
    type.Field("chance", &IntChance::chance);
}

void MeleeSkin::Describe(Type<MeleeSkin>& type) {
    type.Base<WeaponSkinX>();
    type.Field("audioPlace", &MeleeSkin::audioPlace);
    type.Field("soundDelay", &MeleeSkin::soundDelay);
    type.Field("animationStyles", &MeleeSkin::animationStyles);
}

void MeleeSkin::OnCreate() {
    // The base caches the root renderer here; without this call Hide would log and return.
    WeaponSkinX::OnCreate();
    sjgAmin = GetInChildren<Animator>(true);
}

void MeleeSkin::SetAttackVisual(ITargetable* attackTarget) {
    (void)attackTarget;
    // The trigger is set just for an animator whose object has this exact name; another one found
    // on the model is left alone.
    if (sjgAmin && sjgAmin->object().name() == "Dummy001") sjgAmin->SetTrigger("attack");
}

int MeleeSkin::GetAnimationNumber() {
    // Each call draws again, so asking twice during one attack may give two different styles.
    return FrameworkExtensions::GetRandom(animationStyles).style;
}

void MeleeSkin::OnPreAttack(glm::vec3 attackDir) {
    (void)attackDir;
    // The swing is heard where the weapon is once the delay has passed, not where
    // the attack began.
    SingletonTimer::AddTimer(soundDelay, Callback(*this, [this] {
                                 AudioManager::PlayAtPosition(audioPlace, transform().position(), false);
                             }));
}

void ThrowableSkin::Describe(Type<ThrowableSkin>& type) {
    type.Base<WeaponSkinX>();
    type.Field("animationStyleN", &ThrowableSkin::animationStyleN);
    type.Field("audioPlace", &ThrowableSkin::audioPlace);
}

void ThrowableSkin::SetAttackVisual(ITargetable* attackTarget) {
    (void)attackTarget;
    PlayUnlessNone(audioPlace, transform().position());
}

void ThrowableSkin::SetAttackVisual(glm::vec3 attackDir) {
    (void)attackDir;
    // Both overloads make the same sound, so calling both for one throw plays it twice.
    PlayUnlessNone(audioPlace, transform().position());
}

}  // namespace tf
