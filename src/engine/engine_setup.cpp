#include "engine/engine_setup.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/navigation/navigation_setup.h"
#include "engine/physics/physics_setup.h"
#include "engine/scene/transform.h"

namespace tf {

void RegisterEngineTypes() {
    // One line per engine folder; each registers its own classes.
    Types::Register<Transform>("Transform");
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
}

void InstallEngineServices(Application& application) {
    // One line per engine folder that runs something each frame.
    (void)application;
    InstallPhysics(application);
    InstallNavigation(application);
}

}  // namespace tf
