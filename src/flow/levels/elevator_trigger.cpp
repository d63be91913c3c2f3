#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/elevators.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/character/player_stats_handler.h"

namespace tf {

void ElevatorEnd::OnTriggerEnter(Collider& other) {
    OnAgentInside(other);
}

void ElevatorEnd::OnTriggerStay(Collider& other) {
    OnAgentInside(other);
}

void ElevatorEnd::OnAgentInside(Collider& other) {
    // Only the agent's own body enters, not a bone of its ragdoll; and an agent that died in the
    // doorway while a strike held the door stays dead there instead of finishing the level.
    if (gone || !other.Get<Character>()) return;
    if (const PlayerStatsHandler* stats = GameConnector::PlayerStats(); stats && stats->Dead()) return;
    GoInside();
}

}  // namespace tf
