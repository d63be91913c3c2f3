#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/elevators.h"
#include "player/character/character.h"

namespace tf {

void ElevatorEnd::OnTriggerEnter(Collider& other) {
    OnAgentInside(other);
}

void ElevatorEnd::OnTriggerStay(Collider& other) {
    OnAgentInside(other);
}

void ElevatorEnd::OnAgentInside(Collider& other) {
    if (!gone && other.GetInParent<Character>()) GoInside();
}

}  // namespace tf
