/*
 * Waits a moment after PingBody, then lays a copy of the ping material over the body and fades its
 * alpha from opaque white to zero.
 */
#include "enemies/perception/body_ping.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"

namespace tf {

void BodyPing::Describe(Type<BodyPing>& type) {
    type.Field("charRenderer", &BodyPing::charRenderer);
    type.Field("pingMat", &BodyPing::pingMat);
}

void BodyPing::PingBody() {
    // A repeated call starts the wait again instead of queuing a second flash.
    if (pingTimer) pingTimer->enabled = false;
    pingTimer = SingletonTimer::AddTimer(kPingDelay, Callback(this, &BodyPing::Ping));
}

void BodyPing::Ping() {
    SkinnedMeshRenderer* renderer = charRenderer.get();
    Material* source = pingMat.get();
    if (!renderer || !source) return;
    // The fade changes the colour every step, so it works on a copy and leaves pingMat as it was
    // for other bodies.
    Material& flash = Material::Copy(*source, renderer);
    flash.SetColor(Color::kWhite);
    // The flash goes after the existing materials, which stay in place beneath it.
    std::vector<Material*> materials = renderer->sharedMaterials();
    materials.push_back(&flash);
    renderer->SetSharedMaterials(materials);
    Tween::To(
        flash, [&flash] { return flash.color().a; },
        [&flash](float a) {
            Color c = flash.color();
            c.a = a;
            flash.SetColor(c);
        },
        0.0f, kFadeTime);
}

}  // namespace tf
