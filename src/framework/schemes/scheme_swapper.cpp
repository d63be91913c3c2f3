/*
 * Applies a colour scheme to the running game, then turns the light and colours the main camera's
 * background. The scheme goes first, an optional additional scheme second, and the angle,
 * intensity and colour variables are read last, so they give whatever values they hold once both
 * schemes have run.
 */
#include "framework/schemes/scheme_swapper.h"

#include "engine/core/codec.h"
#include "engine/core/fault.h"
#include "engine/core/math.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/schemes/color_scheme.h"
#include "framework/schemes/color_scheme_so.h"

namespace tf {

void SchemeSwapper::Describe(Type<SchemeSwapper>& type) {
    type.Field("light", &SchemeSwapper::light);
    type.Field("angX", &SchemeSwapper::angX);
    type.Field("angY", &SchemeSwapper::angY);
    type.Field("angZ", &SchemeSwapper::angZ);
    type.Field("intensity", &SchemeSwapper::intensity);
    type.Field("camColor", &SchemeSwapper::camColor);
    type.Field("curScheme", &SchemeSwapper::curScheme);
    type.Field("curAdditionalScheme", &SchemeSwapper::curAdditionalScheme);
}

// Both references are replaced together: passing nullptr for `additionale` drops the additional
// scheme of an earlier call.
void SchemeSwapper::SetScheme(ColorSchemeSO& scheme, ColorScheme* additionale) {
    curScheme = scheme;
    curAdditionalScheme = additionale;
    SetScheme();
}

// Applies the stored schemes again; `curScheme` must be set, since it is used without a check.
void SchemeSwapper::SetScheme() {
    curScheme->SetSchemeToGame();
    // Running second, the additional scheme has the last word on anything that both write.
    if (const ColorScheme* additional = curAdditionalScheme.get()) additional->ApplyPublic();

    // A scene without a sun or a camera is reported; what it does have still takes its values.
    if (!light) light = Light::sun();
    if (Light* sun = light.get()) {
        sun->transform().SetRotation(Euler(angX.Value(), angY.Value(), angZ.Value()));
        sun->intensity = intensity.Value();
    } else {
        faults::Report("SchemeSwapper", "the loaded scenes have no light to turn");
    }
    // The camera that the rig holds is the main camera.
    if (Camera* camera = Camera::main())
        camera->backgroundColor = camColor.Value();
    else
        faults::Report("SchemeSwapper", "the loaded scenes have no main camera to colour");
}

}  // namespace tf
