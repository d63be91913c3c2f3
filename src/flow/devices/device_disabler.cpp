/*
 * Turns a character's step on the button into a single power cut. `OnCreate` gathers the cable
 * renderers and the button's own collider; `OnTriggerEnter` lets the first character through and
 * starts the press. The press ends in `Disable`, which darkens the button and cables and then
 * calls `PowerOff` on the targets, so devices go off only once the button has sunk.
 */
#include "flow/devices/device_disabler.h"

#include "engine/core/codec.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "flow/devices/powered.h"
#include "flow/services/audio_manager.h"
#include "framework/dlog.h"
#include "player/character/character.h"

namespace tf {

// `tubeRenderers` and `_collider` are not listed because `OnCreate` finds them itself.
void DeviceDisabler::Describe(Type<DeviceDisabler>& type) {
    type.Field("disableTargets", &DeviceDisabler::disableTargets);
    type.Field("buttonAnimatePressDuration", &DeviceDisabler::buttonAnimatePressDuration);
    type.Field("buttonTransform", &DeviceDisabler::buttonTransform);
    type.Field("buttonRenderer", &DeviceDisabler::buttonRenderer);
    type.Field("buttonPowerOffMaterial", &DeviceDisabler::buttonPowerOffMaterial);
    type.Field("tubeRenderersPlaceholder", &DeviceDisabler::tubeRenderersPlaceholder);
    type.Field("mainTubeRenderer", &DeviceDisabler::mainTubeRenderer);
    type.Field("tubePowerOffMaterial", &DeviceDisabler::tubePowerOffMaterial);
    type.Field("glowEffect", &DeviceDisabler::glowEffect);
}

void DeviceDisabler::OnCreate() {
    tubeRenderers.clear();
    if (Transform* holder = tubeRenderersPlaceholder.get())
        for (Renderer* renderer : holder->object().GetAllInChildren<Renderer>(true))
            tubeRenderers.emplace_back(renderer);
    _collider = Ref<Collider>(object().Get<Collider>());
    if (ParticleSystem* glow = glowEffect.get()) glow->Play();
}

void DeviceDisabler::OnTriggerEnter(Collider& other) {
    // The character must sit on the very object that holds the collider; parents and children are
    // not searched.
    if (!other.object().Get<Character>()) return;
    // Switching off its own collider is what makes the button work once. The check before it drops
    // a second contact that still arrives after that.
    if (Collider* own = _collider.get()) {
        if (!own->enabled()) return;
        own->SetEnabled(false);
    }
    AnimateButtonPress();
}

// Has no guard against repeats; that rule is kept by `OnTriggerEnter`, so a direct call runs the
// whole sequence again.
void DeviceDisabler::AnimateButtonPress() {
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Button_Click, transform().position(), false);
    Transform* button = buttonTransform.get();
    // With no button to move there is no tween to wait for, so the power goes at once.
    if (!button) {
        Disable();
        return;
    }
    Tween::LocalMoveY(*button, kPressedDepth, buttonAnimatePressDuration).OnComplete(*this, [this] { Disable(); });
}

void DeviceDisabler::Disable() {
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Power_Down, transform().position(), false);
    // Comes before the target check, so a button without targets still goes dark.
    TurnOffPowerEffect();
    if (disableTargets.empty()) {
        DLog::Error({DLog::Level::Normal, this, {}}, "No target device to disable!");
        return;
    }
    for (const Ref<SceneObject>& target : disableTargets) {
        SceneObject* device = target.get();
        const std::vector<IPowered*> powered = device ? device->GetAll<IPowered>() : std::vector<IPowered*>{};
        // A missing target and one with no powered component both end up with an empty list.
        // Either is logged and passed over, so the remaining devices still go off.
        if (powered.empty()) {
            DLog::Error({DLog::Level::Normal, this, {}}, "Wrong target for device!");
            continue;
        }
        // One object may hold several powered components, and each is told.
        for (IPowered* each : powered) each->PowerOff();
    }
}

// Every part is optional. Without the tube material the cables, main one included, keep their
// look, while the button and glow are still handled.
void DeviceDisabler::TurnOffPowerEffect() {
    if (Material* off = tubePowerOffMaterial.get()) {
        for (const Ref<Renderer>& tube : tubeRenderers)
            if (Renderer* renderer = tube.get()) renderer->SetMaterial(off);
        if (Renderer* main = mainTubeRenderer.get()) main->SetMaterial(off);
    }
    if (Renderer* button = buttonRenderer.get(); button && buttonPowerOffMaterial)
        button->SetMaterial(buttonPowerOffMaterial.get());
    if (ParticleSystem* glow = glowEffect.get()) glow->Stop();
}

}  // namespace tf
