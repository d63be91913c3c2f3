#include "engine/navigation/navigation_setup.h"

#include "engine/application.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_service.h"

namespace tf {

void RegisterNavigationTypes() {
    Types::Register<NavMeshSurface>("NavMeshSurface");
    Types::Register<NavMeshAgent>("NavMeshAgent");
    Types::Register<NavMeshObstacle>("NavMeshObstacle");
}

void InstallNavigation(Application& application) {
    auto& service = application.AddService(std::make_unique<NavigationService>());
    // A scene loads at the end of a frame; its mesh is baked before the next frame's starts.
    application.AddPhaseHook(Phase::Input, "navigation mesh baking", [&service] { service.BakePending(); });
    application.AddPhaseHook(Phase::Animation, "navigation agents", [&service] { service.Update(Time::deltaTime()); });
}

}  // namespace tf
