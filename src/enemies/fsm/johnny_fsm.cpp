#include "enemies/fsm/johnny_fsm.h"

#include "enemies/damage/damageable2.h"
#include "enemies/perception/look_mod_fsm.h"
#include "enemies/perception/noise_transmitter.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

namespace tf {
namespace {

constexpr float kTooCloseToHear = 1;             // units: a noise this near is the guard's own
constexpr std::uint64_t kCorpseSearchEvery = 5;  // frames

}  // namespace

void JohnnyFSM::Describe(Type<JohnnyFSM>& type) {
    type.Base<EnemyFSM>();
}

void JohnnyFSM::OnStart() {
    EnemyFSM::OnStart();
    if (NoiseTransmitter* transmitter = NoiseTransmitter::instance().get())
        transmitter->AddListener(this, &JohnnyFSM::Hear);
}

void JohnnyFSM::Cycle(float delta) {
    ModuleFSM* current = Current();
    if (!current) return;
    MovementModFSM* move = _move.get();
    WanderingModFSM* wandering = _wandering.get();
    ShootingBaseFSM* shooting = _shooting.get();
    const bool seen = shooting && shooting->hasTarget();
    if (current == move) {
        if (seen)
            SwitchCurrent(shooting);
        else
            move->Act(delta);
        CheckCorpses();
    } else if (current == shooting) {
        if (seen) {
            shooting->Act(delta);
        } else if (wandering) {
            // Go and look where the agent was lost.
            SwitchCurrent(wandering);
            if (Character* player = GameConnector::instance() ? GameConnector::Player() : nullptr)
                wandering->Hear(player->transform().position());
        }
    } else if (current == wandering) {
        if (seen)
            SwitchCurrent(shooting);
        else if (wandering->isFinished())
            SwitchCurrent(move);
        else
            wandering->Act(delta);
        CheckCorpses();
    }
}

void JohnnyFSM::CheckCorpses() {
    WanderingModFSM* wandering = _wandering.get();
    if (!wandering) return;
    if (Current() == wandering && wandering->IsAlerted()) return;
    if (Time::frameCount() % kCorpseSearchEvery != 0) return;
    auto* look = dynamic_cast<LookModFSM*>(wandering);
    if (look && look->CheckCorpses() && Current() != wandering) SwitchCurrent(wandering);
}

void JohnnyFSM::Hear(glm::vec3 hearPos, ITargetable* source) {
    if (!enabled()) return;
    if (source && source == static_cast<ITargetable*>(_damageable.get())) return;  // a hit on this guard
    WanderingModFSM* wandering = _wandering.get();
    if (glm::length(hearPos - transform().position()) < kTooCloseToHear) return;
    if (Current() && Current() == _shooting.get()) return;
    if (!wandering || !wandering->CanHear(hearPos)) return;
    if (Current() != wandering) SwitchCurrent(wandering);
    wandering->Hear(hearPos);
}

void JohnnyFSM::HearGuranteed(glm::vec3 hearPos) {
    WanderingModFSM* wandering = _wandering.get();
    if (!wandering) return;
    SwitchCurrent(wandering);
    wandering->Hear(hearPos);
}

}  // namespace tf
