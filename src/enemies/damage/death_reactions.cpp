/*
 * Ties an enemy's looks to the events of its Damageable2: parts are switched off, surplus
 * materials are cut from the renderers, and a hit effect is played and at last left in the world.
 * These components subscribe in OnStart and do nothing when no Damageable2 is found. BloodStains
 * stands apart: it listens to no event, but starts a routine that hides its sprites and then
 * brings them in one by one.
 */
#include "enemies/damage/death_reactions.h"

#include "enemies/damage/damageable2.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

#include <algorithm>

namespace tf {
namespace {

constexpr std::size_t kVisibleMaterials = 2;  // a body's own materials; the silhouette comes after
// How the hit effect lies once it is left behind: splashed over the floor.
constexpr glm::vec3 kLeftEffectEuler{-167.637f, 110, -157};
constexpr float kStainFade = 0.4f;  // seconds each stain takes to appear
// Shorter than the fade, so neighbours overlap: the first stain fades from 0 to 0.4 s, the second
// from 0.2 to 0.6 s.
constexpr float kStainStep = 0.2f;  // seconds between two stains

template <class R>
void KeepVisibleMaterials(R* renderer) {
    if (!renderer) return;
    std::vector<Material*> materials = renderer->sharedMaterials();
    // The minimum matters because resize can also grow a list: one material would become two, the
    // second a null pointer. Three materials are cut to two; one stays one.
    materials.resize(std::min(materials.size(), kVisibleMaterials));
    renderer->SetSharedMaterials(materials);
}

}  // namespace

void DisableObjectsOnDeath::Describe(Type<DisableObjectsOnDeath>& type) {
    type.Field("disabledObjects", &DisableObjectsOnDeath::disabledObjects);
}

void DisableObjectsOnDeath::OnStart() {
    if (auto* damageable = Get<Damageable2>())
        damageable->EventDeath.Add(*this, [this](float, glm::vec3) {
            for (const Ref<SceneObject>& held : disabledObjects)
                if (SceneObject* target = held.get()) target->SetActive(false);
        });
}

void DisableSilhouetteOnDeath::Describe(Type<DisableSilhouetteOnDeath>& type) {
    type.Field("charRenderer", &DisableSilhouetteOnDeath::charRenderer);
    type.Field("charGunRenderer", &DisableSilhouetteOnDeath::charGunRenderer);
}

void DisableSilhouetteOnDeath::OnStart() {
    if (auto* damageable = Get<Damageable2>())
        damageable->EventDeath.Add(*this, [this](float, glm::vec3) { SilhouetteDisable(); });
}

// A second call changes nothing, as a list already cut to two keeps its length.
void DisableSilhouetteOnDeath::SilhouetteDisable() {
    KeepVisibleMaterials(charRenderer.get());
    KeepVisibleMaterials(charGunRenderer.get());
}

void EffectsOnDamage::Describe(Type<EffectsOnDamage>& type) {
    type.Field("damageEffect", &EffectsOnDamage::damageEffect);
}

void EffectsOnDamage::OnStart() {
    auto* damageable = Get<Damageable2>();
    if (!damageable) return;
    damageable->EventDamage.Add(*this, [this](float, glm::vec3) { OnDamage(); });
    damageable->EventDeath.Add(*this, [this](float, glm::vec3) { OnDeath(); });
}

void EffectsOnDamage::OnDamage() {
    // The handler is subscribed once at start and stays subscribed, so the enabled switch is read
    // again at each hit.
    if (!enabled()) return;
    if (ParticleSystem* effect = damageEffect.get()) effect->Play();
}

void EffectsOnDamage::OnDeath() {
    if (!enabled()) return;
    ParticleSystem* effect = damageEffect.get();
    if (!effect) return;
    // The lethal hit raises EventDeath and not EventDamage, so the effect has to be played here as
    // well.
    effect->Play();
    Transform& left = effect->transform();
    left.SetParent(nullptr, true);
    left.SetEulerAngles(kLeftEffectEuler);
    // With the parent gone, a local scale of 1 is the effect's size in the world, whatever the
    // enemy's scale was.
    left.SetLocalScale(glm::vec3(1));
}

void BloodStains::Describe(Type<BloodStains>& type) {
    type.Field("blood", &BloodStains::blood);
}

void BloodStains::OnStart() {
    StartRoutine(AppearRoutine());
}

Routine BloodStains::AppearRoutine() {
    // All stains are hidden before the first wait; otherwise the later ones would be seen at full
    // size until their turn came.
    for (const Ref<SpriteRenderer>& held : blood)
        if (SpriteRenderer* stain = held.get()) stain->object().SetActive(false);
    co_await Seconds(0);
    for (const Ref<SpriteRenderer>& held : blood) {
        SpriteRenderer* stain = held.get();
        if (!stain) continue;
        stain->object().SetActive(true);
        Transform& place = stain->transform();
        // Read before the scale is zeroed, because it is the tween's target; read afterwards, the
        // stain would stay at size 0.
        const glm::vec3 scale = place.localScale();
        place.SetLocalScale(glm::vec3(0));
        Tween::Scale(place, scale, kStainFade);
        const Color color = stain->color;
        stain->color = Color(color.r, color.g, color.b, 0);
        // The fade ends at alpha 1 whatever alpha the sprite was given; only its red, green and
        // blue are kept.
        Tween::To(
            *stain, [stain] { return stain->color.a; }, [stain](float a) { stain->color.a = a; }, 1.0f, kStainFade);
        // Empty entries skip this wait through the continue above, so they leave no gap in the
        // sequence.
        co_await Seconds(kStainStep);
    }
}

}  // namespace tf
