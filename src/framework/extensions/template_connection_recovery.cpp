/*
 * Exposes the component's template list as the field "possibleTemplates" and its empty Reconnect
 * method as an action of the same name.
 */
#include "framework/extensions/template_connection_recovery.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"

namespace tf {

void TemplateConnectionRecovery::Describe(Type<TemplateConnectionRecovery>& type) {
    type.Field("possibleTemplates", &TemplateConnectionRecovery::possibleTemplates);
    type.Action("Reconnect", &TemplateConnectionRecovery::Reconnect);
}

}  // namespace tf
