/*
 * Names the fields of the scene's light and fog for the type system and keeps one shared set of
 * values. A SceneRenderSettings component overwrites that set when it is created, and readers get
 * it through current().
 */
#include "engine/render/render_settings.h"

#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "engine/render/value_codecs.h"

namespace tf {
namespace {
PerRun<RenderSettings> settings;
}

void RenderSettings::Describe(Type<RenderSettings>& type) {
    type.Field("ambientSkyColor", &RenderSettings::ambientSkyColor);
    type.Field("ambientEquatorColor", &RenderSettings::ambientEquatorColor);
    type.Field("ambientGroundColor", &RenderSettings::ambientGroundColor);
    type.Field("ambientIntensity", &RenderSettings::ambientIntensity);
    type.Field("fog", &RenderSettings::fog);
    type.Field("fogColor", &RenderSettings::fogColor);
    type.Field("fogMode", &RenderSettings::fogMode);
    type.Field("fogDensity", &RenderSettings::fogDensity);
    type.Field("fogStartDistance", &RenderSettings::fogStartDistance);
    type.Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

RenderSettings& RenderSettings::current() {
    return *settings;
}

void SceneRenderSettings::Describe(Type<SceneRenderSettings>& type) {
    type.Field("settings", &SceneRenderSettings::settings);
}

// Copies the whole struct, not just the fields that differ: a component left at its defaults puts
// fogStartDistance back to 20. With two components, the one created later wins.
void SceneRenderSettings::OnCreate() {
    RenderSettings::current() = settings;
}

}  // namespace tf
