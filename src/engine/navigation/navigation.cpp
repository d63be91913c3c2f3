/*
 * The components and the static queries here hold settings and hand the work to the current
 * NavigationService, which owns the mesh and the crowd. Enabling a component registers it there
 * and disabling takes it out again. Each call looks the service up afresh and, when there is none,
 * does nothing or answers with false, zero or an empty path.
 */
#include "engine/core/codec.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/navigation/navigation_service.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace tf {

bool NavMesh::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavigationService* service = NavigationService::Current();
    // The old result is wiped before any check, so a failed call leaves no stale hit behind.
    hit = NavMeshHit{};
    // The mesh's one kind of ground is bit 0 of the mask: AllAreas (-1) has it set, while a mask
    // of 2 finds nothing.
    return service && (areaMask & 1) && service->SamplePosition(source, hit, maxDistance);
}

bool NavMesh::CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path) {
    NavigationService* service = NavigationService::Current();
    path.ClearCorners();
    return service && (areaMask & 1) && service->CalculatePath(source, target, path);
}

void NavMeshSurface::Describe(Type<NavMeshSurface>& type) {
    type.Field("agentRadius", &NavMeshSurface::agentRadius);
    type.Field("agentHeight", &NavMeshSurface::agentHeight);
    type.Field("maxClimb", &NavMeshSurface::maxClimb);
    type.Field("maxSlope", &NavMeshSurface::maxSlope);
    type.Field("cellSize", &NavMeshSurface::cellSize);
    type.Field("cellHeight", &NavMeshSurface::cellHeight);
    type.Field("layerMask", &NavMeshSurface::layerMask);
}

void NavMeshSurface::BuildNavMesh() {
    if (NavigationService* service = NavigationService::Current()) service->Bake(*this);
}

void NavMeshSurface::OnEnable() {
    // This only queues the bake, unlike BuildNavMesh, which runs it at once; the service gets to
    // it at its next update or path query.
    if (NavigationService* service = NavigationService::Current()) service->RequestBake(*this);
}

void NavMeshSurface::OnDisable() {
    if (NavigationService* service = NavigationService::Current()) service->SurfaceGone(*this);
}

void NavMeshObstacle::Describe(Type<NavMeshObstacle>& type) {
    type.Field("center", &NavMeshObstacle::center);
    type.Field("size", &NavMeshObstacle::size);
    type.Field("carving", &NavMeshObstacle::carving);
}

bool NavMeshObstacle::blocking() const {
    // With carving off the obstacle never bars the way, whatever its collider does.
    if (!carving || !isActiveAndEnabled()) return false;
    const Collider* collider = object().Get<Collider>();
    // Without a collider the obstacle blocks by itself; with one, switching the collider off opens
    // the way.
    return !collider || collider->enabled();
}

void NavMeshObstacle::OnEnable() {
    if (NavigationService* service = NavigationService::Current()) service->AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() {
    if (NavigationService* service = NavigationService::Current()) service->RemoveObstacle(*this);
}

void NavMeshAgent::Describe(Type<NavMeshAgent>& type) {
    // The private member is bound directly, under a name without the underscore.
    type.Field("speed", &NavMeshAgent::speed_);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("acceleration", &NavMeshAgent::acceleration);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.Field("radius", &NavMeshAgent::radius);
    type.Field("height", &NavMeshAgent::height);
    type.Field("updateRotation", &NavMeshAgent::updateRotation);
}

void NavMeshAgent::OnEnable() {
    if (NavigationService* service = NavigationService::Current()) service->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationService* service = NavigationService::Current()) service->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(glm::vec3 destination) {
    NavigationService* service = NavigationService::Current();
    // The destination is remembered even when planning fails, so destination() gives the last one
    // asked for and not the last one reached.
    destination_ = destination;
    return service && service->SetDestination(*this, destination);
}

void NavMeshAgent::ResetPath() {
    if (NavigationService* service = NavigationService::Current()) service->ResetPath(*this);
    // Cleared here as well, so that the agent has no path even when no service is there to clear
    // it.
    hasPath_ = false;
}

float NavMeshAgent::remainingDistance() const {
    NavigationService* service = NavigationService::Current();
    return service ? service->RemainingDistance(*this) : 0;
}

NavMeshPath NavMeshAgent::path() const {
    NavigationService* service = NavigationService::Current();
    return service ? service->AgentPath(*this) : NavMeshPath{};
}

glm::vec3 NavMeshAgent::velocity() const {
    const NavigationService* service = NavigationService::Current();
    return service ? service->AgentVelocity(*this) : glm::vec3(0);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    NavigationService* service = NavigationService::Current();
    return service && service->Warp(*this, position);
}

}  // namespace tf
