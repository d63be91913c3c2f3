/*
 * Holds two effects started through Activate: one adds a silhouette material to the player's body,
 * the other tweens a material's colour to a flash and on to an end colour. Both play their
 * particles from a routine.
 */
#include "flow/world/flash_effects.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"

namespace tf {

void Freezingg::Describe(Type<Freezingg>& type) {
    type.Field("bluesilhuette", &Freezingg::bluesilhuette);
    type.Field("effect", &Freezingg::effect);
    type.Action("Activate", &Freezingg::Activate);
}

void Freezingg::Activate() {
    // The connector is checked before the customization is asked for. If either is missing the
    // silhouette is left out, but the routine still starts.
    CharacterCustomization* customization = GameConnector::instance() ? GameConnector::PlayerCustomization() : nullptr;
    if (Renderer* body = customization ? customization->charRenderer.get() : nullptr) {
        std::vector<Material*> list = body->sharedMaterials();
        // An empty list gets the material in use as its first entry; otherwise the silhouette
        // would land in slot 0 instead of on top.
        if (list.empty()) list.push_back(body->drawMaterial(0));
        list.push_back(bluesilhuette.get());
        body->SetSharedMaterials(list);
    }
    StartRoutine(Appear());
}

Routine Freezingg::Appear() {
    if (ParticleSystem* burst = effect.get()) burst->Play();
    appeared_ = true;
    shift_ = 0;
    co_await NextFrame{};
}

void GlowScr::Describe(Type<GlowScr>& type) {
    type.Field("suluet", &GlowScr::suluet);
    type.Field("tarColor", &GlowScr::tarColor);
    type.Field("endColor", &GlowScr::endColor);
    type.Field("effect", &GlowScr::effect);
    type.Action("Activate", &GlowScr::Activate);
}

void GlowScr::Activate() {
    StartRoutine(Flash());
}

Routine GlowScr::Flash() {
    constexpr float kFlashIn = 0.3f;  // s to the flash colour
    constexpr float kSettle = 0.7f;   // s to the end colour
    constexpr float kSettleDelay = 0.5f;
    if (ParticleSystem* burst = effect.get()) burst->Play();
    Material* mat = suluet.get();
    if (mat) {
        // Ends tweens still running on the material, so that a repeated flash does not compete
        // with the last one for the colour.
        Tweens::Kill(*mat);
        Tween::To(
            *mat, [mat] { return mat->color(); }, [mat](Color c) { mat->SetColor(c); }, tarColor, kFlashIn);
    }
    co_await NextFrame{};
    if (mat) {
        TweenOptions options;
        // The delay must not be shorter than kFlashIn, or both tweens would write the colour at
        // once. As set, the flash takes 0.3 s, holds for about 0.2 s and then settles over 0.7 s.
        options.delay = kSettleDelay;
        Tween::To(
            *mat, [mat] { return mat->color(); }, [mat](Color c) { mat->SetColor(c); }, endColor, kSettle, options);
    }
    co_await NextFrame{};
}

}  // namespace tf
