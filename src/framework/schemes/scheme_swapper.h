#pragma once

#include "engine/render/light.h"
#include "framework/timers/singleton_mono.h"
#include "framework/variables/variable_reference.h"

namespace tf {

class ColorScheme;
class ColorSchemeSO;

/// Gives the level its look: applies a first-generation scheme, then an optional second-generation
/// one, then turns and lights the sun and colours the main camera's background from shared
/// references, which are read after both schemes ran, so that a scheme may set them too.
class SchemeSwapper : public SingletonMono<SchemeSwapper> {
public:
    static void Describe(Type<SchemeSwapper>& type);

    /// Remembers both schemes and applies them; `additionale` may be none.
    void SetScheme(ColorSchemeSO& scheme, ColorScheme* additionale);

    Ref<Light> light;                 // the sun; found in the loaded scenes while empty
    FloatReference angX, angY, angZ;  // the sun's rotation, Euler degrees
    FloatReference intensity;
    ColorReference camColor;  // the main camera's background
    Ref<ColorSchemeSO> curScheme;
    Ref<ColorScheme> curAdditionalScheme;

private:
    void SetScheme();
};

}  // namespace tf
