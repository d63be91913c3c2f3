#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"

#include <vector>

namespace tf {

template <class T>
class Type;
class Sprite;
class ColorSchemeSO;
class ColorScheme;

/// A location's look: its picture, its main colour scheme and the extra schemes that rotate from
/// contract to contract.
class LocationSettings : public Asset {
public:
    static void Describe(Type<LocationSettings>& type);

    Ref<Sprite> LocationSprite() const { return locationSprite; }
    Ref<ColorSchemeSO> ColorScheme() const { return colorScheme; }
    const std::vector<Ref<tf::ColorScheme>>& AdditionalColorSchemes() const { return additionalColorSchemes; }

    Ref<Sprite> locationSprite;
    Ref<ColorSchemeSO> colorScheme;
    std::vector<Ref<tf::ColorScheme>> additionalColorSchemes;
};

}  // namespace tf
