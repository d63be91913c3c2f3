/*
 * Sweeps a glow over the player once. Activate lays the material on the player's body, when there
 * is one to lay it on, and starts the routine that plays the particles and sets the flag OnFrame
 * waits for. OnFrame keeps the material at the player's position, advances the sweep once the flag
 * is set and finally destroys its own object, so each copy serves for a single Activate.
 */
#include "player/inventory/armor_glow_script.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "framework/extensions/framework_extensions.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"

namespace tf {
namespace {
constexpr glm::vec4 kParked{10000, 10000, 10000, 0};  // where the spent sweep waits, out of sight
}

void ArmorGlowScript::Describe(Type<ArmorGlowScript>& type) {
    type.Field("armsilhuette", &ArmorGlowScript::armsilhuette);
    type.Field("effect", &ArmorGlowScript::effect);
}

void ArmorGlowScript::Activate() {
    if (CharacterCustomization* look = GameConnector::PlayerCustomization(); look && look->charRenderer && armsilhuette)
        look->charRenderer->SetSharedMaterials(
            FrameworkExtensions::Add(look->charRenderer->sharedMaterials(), armsilhuette.get()));
    StartRoutine(ActivateRoutine());
}

Routine ArmorGlowScript::ActivateRoutine() {
    if (effect) effect->Play();
    appeared = true;
    shift = 0;
    co_await Seconds(0);
}

void ArmorGlowScript::OnFrame() {
    if (!armsilhuette) return;
    if (Character* player = GameConnector::Player())
        armsilhuette->SetVector("_Position", glm::vec4(player->transform().position(), 0));
    if (!appeared) return;
    shift += 2 * Time::deltaTime();
    armsilhuette->SetFloat("_Shift", shift);
    if (shift > 1) {
        // This has to come after the player's position was written above, or the same frame would
        // move the material back.
        armsilhuette->SetVector("_Position", kParked);
        SetEnabled(false);
        SceneObject::Destroy(object());
    }
}

}  // namespace tf
