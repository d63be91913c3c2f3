#include "engine/engine_setup.h"

#include "engine/animation/animation_setup.h"
#include "engine/application.h"
#include "engine/audio/audio_setup.h"
#include "engine/content/content_setup.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/navigation/navigation_setup.h"
#include "engine/physics/physics_setup.h"
#include "engine/render/render_setup.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_setup.h"
#include "engine/ui/ui_setup.h"

namespace tf {

void RegisterEngineTypes() {
    // One line per engine folder; each registers its own classes.
    Types::Register<Transform>("Transform");
    RegisterRenderTypes();
    RegisterAudioTypes();
    RegisterTweenTypes();
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterAnimationTypes();
    RegisterUiTypes();
}

void InstallEngineServices(Application& application) {
    // One line per engine folder that runs something each frame. Within a phase, hooks run in
    // this order: the interface draws over the scene, and navigation agents follow animation.
    InstallContent(application);
    InstallRender(application);
    InstallUi(application);
    InstallAudio(application);
    InstallTweens(application);
    InstallPhysics(application);
    InstallAnimation(application);
    InstallNavigation(application);
}

}  // namespace tf
