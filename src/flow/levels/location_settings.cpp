/*
 * Binds a location's picture and colour schemes to named fields of its type description; the asset
 * has no other behaviour here.
 */
#include "flow/levels/location_settings.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/sprite.h"
#include "framework/schemes/color_scheme.h"
#include "framework/schemes/color_scheme_so.h"

namespace tf {

void LocationSettings::Describe(Type<LocationSettings>& type) {
    type.Field("locationSprite", &LocationSettings::locationSprite);
    type.Field("colorScheme", &LocationSettings::colorScheme);
    type.Field("additionalColorSchemes", &LocationSettings::additionalColorSchemes);
}

}  // namespace tf
