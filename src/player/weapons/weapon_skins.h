#pragma once

#include "flow/services/audio_pack.h"
#include "framework/extensions/framework_extensions.h"
#include "player/weapons/weapon_skin.h"

#include <vector>

namespace tf {

class Animator;
class ParticleSystem;
class SpriteRenderer;

/// The look of a gun: muzzle flash and sound, and the fading trail of an instant shot.
class FirearmSkin : public WeaponSkinX {
public:
    static void Describe(Type<FirearmSkin>& type);

    void SetAttackVisual(ITargetable* attackTarget) override;
    void SetAttackVisual(glm::vec3 attackDir) override;
    int GetAnimationNumber() override { return animationStyleN; }
    void DrawTrail(glm::vec3 start, glm::vec3 end) override;
    glm::vec3 GetShootPosition() override;
    Transform* GetAimTransform() override;

    int animationStyleN = 0;
    Ref<Transform> aimTransform;
    Ref<Transform> trail;
    Ref<SpriteRenderer> trailSR1;
    Ref<SpriteRenderer> trailSR2;
    Ref<ParticleSystem> shootEffect;
    float trailLifetime = 0.25f;  // seconds
    AudioPack::AudioPlace audioPlace = AudioPack::AudioPlace::None;
    float alpha0 = 0;  // the trail's full opacity, read when play starts

protected:
    void OnStart() override;
};

/// The look of a blade or club: a swing sound a moment into the strike, and one of several strike
/// styles drawn by weight.
class MeleeSkin : public WeaponSkinX {
public:
    static void Describe(Type<MeleeSkin>& type);

    /// A strike style and its weight in the draw.
    struct IntChance : IRandom {
        static void Describe(Type<IntChance>& type);
        float ReturnChance() const override { return chance; }

        int style = 0;
        float chance = 1;
    };

    void SetAttackVisual(ITargetable* attackTarget) override;
    void SetAttackVisual(glm::vec3 attackDir) override { (void)attackDir; }
    int GetAnimationNumber() override;
    void OnPreAttack(glm::vec3 attackDir) override;

    AudioPack::AudioPlace audioPlace = AudioPack::AudioPlace::None;
    float soundDelay = 0.15f;  // seconds from the start of the attack to the swing sound
    std::vector<IntChance> animationStyles;

protected:
    void OnCreate() override;

private:
    Ref<Animator> sjgAmin;  // an animator on the weapon model, when it has one
};

/// The look of a thrown weapon: its sound on each throw.
class ThrowableSkin : public WeaponSkinX {
public:
    static void Describe(Type<ThrowableSkin>& type);

    void SetAttackVisual(ITargetable* attackTarget) override;
    void SetAttackVisual(glm::vec3 attackDir) override;
    int GetAnimationNumber() override { return animationStyleN; }

    int animationStyleN = 0;
    AudioPack::AudioPlace audioPlace = AudioPack::AudioPlace::None;
};

}  // namespace tf
