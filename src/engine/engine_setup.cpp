#include "engine/engine_setup.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/render_setup.h"
#include "engine/scene/transform.h"

namespace tf {

void RegisterEngineTypes() {
    // One line per engine folder; each registers its own classes.
    Types::Register<Transform>("Transform");
    RegisterRenderTypes();
}

void InstallEngineServices(Application& application) {
    // One line per engine folder that runs something each frame.
    InstallRender(application);
}

}  // namespace tf
