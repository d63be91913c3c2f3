/*
 * Keeps enabled lights in the registry's shared list, from which sun() takes the front entry, and
 * describes the light's fields by name.
 */
#include "engine/render/light.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/render_registry.h"
#include "engine/render/value_codecs.h"

namespace tf {

void Light::Describe(Type<Light>& type) {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("shadows", &Light::shadows);
    type.Field("shadowStrength", &Light::shadowStrength);
    type.Field("shadowBias", &Light::shadowBias);
}

// Delists here too, so that a destroyed light does not stay in the registry.
Light::~Light() {
    Delist(Registry().lights, this);
}

void Light::OnEnable() {
    Enlist(Registry().lights, this);
}

void Light::OnDisable() {
    Delist(Registry().lights, this);
}

Light* Light::sun() {
    const auto& lights = Registry().lights;
    return lights.empty() ? nullptr : lights.front();
}

}  // namespace tf
