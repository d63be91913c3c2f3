#include "engine/engine_setup.h"

#include "engine/animation/animation_setup.h"
#include "engine/application.h"
#include "engine/audio/audio_setup.h"
#include "engine/content/content_setup.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/navigation/navigation_setup.h"
#include "engine/physics/physics_setup.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_setup.h"

namespace tf {

void RegisterEngineTypes() {
    // One line per engine folder; each registers its own classes.
    Types::Register<Transform>("Transform");
    RegisterAudioTypes();
    RegisterTweenTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAnimationTypes();
}

void InstallEngineServices(Application& application) {
    // One line per engine folder that runs something each frame.
    InstallAudio(application);
    InstallTweens(application);
    InstallContent(application);
    InstallPhysics(application);
    InstallNavigation(application);
    InstallAnimation(application);
}

}  // namespace tf
