#include "player/perks/player_perks_handler.h"

#include "enemies/fsm/enemy_collection.h"
#include "engine/core/codec.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/level_end.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/character/floating_joystick.h"
#include "player/character/player_stats_handler.h"
#include "player/perks/hiding_model.h"

#include <cmath>

namespace tf {
namespace {
constexpr float kRest = 0.01f;        // stick values up to this count as at rest
constexpr float kPreHitShowTime = 1;  // seconds the agent cannot hide after starting an attack
}  // namespace

void PlayerPerksHandler::Describe(Type<PlayerPerksHandler>& type) {
    type.Field("hidingModel", &PlayerPerksHandler::hidingModel);
    type.Field("disableRenderers", &PlayerPerksHandler::disableRenderers);
    type.Field("customization", &PlayerPerksHandler::customization);
}

void PlayerPerksHandler::OnCreate() {
    _character = Get<Character>();
    _renderers.clear();
    for (const Ref<Transform>& root : disableRenderers)
        if (Transform* at = root.get())
            for (Renderer* renderer : at->object().GetAllInChildren<Renderer>()) _renderers.emplace_back(renderer);
    visible = true;
}

void PlayerPerksHandler::OnStart() {
    if (PlayerStatsHandler* stats = Get<PlayerStatsHandler>()) stats->EventDeath.Add(*this, [this] { DisablePerks(); });
    if (LevelEnd* end = LevelEnd::instance().get()) end->AddGameplayFinishListener(*this, [this] { DisablePerks(); });
    if (EnemyCollection* enemies = EnemyCollection::instance().get())
        enemies->AddPreHitListener(*this, [this](EnemyFSM&) { DisableHideTemporaly(kPreHitShowTime); });
}

void PlayerPerksHandler::OnFrame() {
    if (!canHide || temporalHidingDisable) return;
    FloatingJoystick* stick = FloatingJoystick::instance().get();
    const float x = stick ? stick->Horizontal() : 0;
    const float y = stick ? stick->Vertical() : 0;
    if (std::abs(x) <= kRest && std::abs(y) <= kRest) {
        if (movedAtAll && visible) Hide();
    } else {
        movedAtAll = true;
        if (!visible) Unhide();
    }
}

void PlayerPerksHandler::MultRunSpeed(float speedUp) {
    if (Character* body = _character.get()) body->baseForwardSpeed *= speedUp;
}

void PlayerPerksHandler::Hide() {
    if (!canHide) return;
    visible = false;
    for (const Ref<Renderer>& renderer : _renderers)
        if (Renderer* alive = renderer.get()) alive->SetEnabled(false);
    if (HidingModel* prop = hidingModel.get()) prop->Hide();
}

void PlayerPerksHandler::Unhide() {
    if (!canHide) return;
    visible = true;
    for (const Ref<Renderer>& renderer : _renderers)
        if (Renderer* alive = renderer.get()) alive->SetEnabled(true);
    if (HidingModel* prop = hidingModel.get()) prop->Unhide();
}

void PlayerPerksHandler::DisablePerks() {
    if (!visible) Unhide();
    PlayerStatsHandler* stats = Get<PlayerStatsHandler>();
    if (!stats || !stats->willRevive) canHide = false;
}

void PlayerPerksHandler::DisableHideTemporaly(float time) {
    if (!visible) Unhide();
    temporalHidingDisable = true;
    SingletonTimer::AddTimer(time, Callback(*this, [this] { temporalHidingDisable = false; }), false, 0, this);
}

}  // namespace tf
