/*
 * Dresses the agent in the body of a killed enemy for a limited time and then restores the
 * selected outfit. Apply puts the behaviour on the player, and Setup hooks it to kills and damage.
 * A kill ends any current disguise and schedules Disguise after redressDelay; OnFrame counts the
 * time down, and running out or taking damage leads to Undisguise, which schedules Redress. The
 * disguised flag guards this cycle and is mirrored in the perk handler's Disguised. Clothes change
 * through delayed timers, so the flag and the visible outfit differ for a moment.
 */
#include "player/perks/disguise_perk.h"

#include "enemies/bosses/boss_base_fsm.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/character/game_connector.h"
#include "player/character/outfits.h"
#include "player/character/player_stats_handler.h"
#include "player/character/skin_utils.h"
#include "player/perks/player_perks_handler.h"
#include "ui/hud/overhead_text.h"
#include "ui/hud/ui_timer.h"

#include <fmt/format.h>

#include <cmath>

namespace tf {
namespace {
constexpr float kCloudLifeTime = 2;     // seconds before a puff's copy goes
// With the default redressDelay of 0.6 this is 0.15 seconds. It has to stay below 1: a kill while
// disguised schedules both changes together, and the old outfit must be back before the new body
// goes on.
constexpr float kRedressShare = 0.25f;  // of the redress delay, from the end of a disguise to the outfit
constexpr int kTimerTextPriority = 5;
// The text is renewed on every second frame only, so its lifetime needs some slack to last until
// the next renewal.
constexpr float kTimerTextLinger = 0.3f;  // seconds the countdown outlives the time it shows

PlayerPerksHandler* AgentPerks() {
    return GameConnector::instance() ? GameConnector::PlayerPerks() : nullptr;
}
CharacterCustomization* AgentLook() {
    return GameConnector::instance() ? GameConnector::PlayerCustomization() : nullptr;
}
}  // namespace

void DisguisePerk::Describe(Type<DisguisePerk>& type) {
    type.Base<PlayerPerk>();
    type.Field("redressDelay", &DisguisePerk::redressDelay);
    type.Field("disguiseLifeTime", &DisguisePerk::disguiseLifeTime);
    type.Field("cloudEffect", &DisguisePerk::cloudEffect);
    type.Field("nakedRenderer", &DisguisePerk::nakedRenderer);
    type.Field("timerColor", &DisguisePerk::timerColor);
    type.Field("timerBarColor", &DisguisePerk::timerBarColor);
}

void DisguisePerk::Apply() {
    Character* agent = GameConnector::instance() ? GameConnector::Player() : nullptr;
    if (!agent) return;
    SceneObject& player = agent->object();
    // Applying the perk again reuses the behaviour already on the player, so its subscriptions are
    // not doubled.
    DisguisePerkBehaviour* disguise = player.Get<DisguisePerkBehaviour>();
    if (!disguise) disguise = &player.Add<DisguisePerkBehaviour>();
    // One template serves both puffs, on the agent and on the corpse.
    disguise->Setup(redressDelay, disguiseLifeTime, timerColor, timerBarColor, cloudEffect, cloudEffect,
                    nakedRenderer.get());
}

void DisguisePerkBehaviour::Describe(Type<DisguisePerkBehaviour>& type) {
    type.Field("redressDelay", &DisguisePerkBehaviour::redressDelay);
    type.Field("disguiseLifeTime", &DisguisePerkBehaviour::disguiseLifeTime);
    type.Field("timerColor", &DisguisePerkBehaviour::timerColor);
    type.Field("timerBarColor", &DisguisePerkBehaviour::timerBarColor);
}

void DisguisePerkBehaviour::Setup(float redressDelayTime, float lifeTime, Color textColor, Color barColor,
                                  Ref<ParticleSystem> playerCloud, Ref<ParticleSystem> enemyCloud,
                                  SceneObject* nakedTemplate) {
    // The tuning is taken over on each call, even when the listeners below are already in place.
    redressDelay = redressDelayTime;
    disguiseLifeTime = lifeTime;
    timerColor = textColor;
    timerBarColor = barColor;
    cloudOnPlayer = playerCloud;
    cloudOnEnemy = enemyCloud;
    nakedRenderer = nakedTemplate ? nakedTemplate->GetInChildren<SkinnedMeshRenderer>(true) : nullptr;
    timerText = object().GetInChildren<OverheadText>(true);
    // A second set of listeners would schedule two disguises for one kill.
    if (subscribed) return;
    subscribed = true;
    if (EnemyCollection* enemies = EnemyCollection::instance().get())
        enemies->AddKillListener(*this, [this](EnemyFSM& killed) { Kill(killed); });
    if (PlayerStatsHandler* stats = GameConnector::PlayerStats())
        stats->EventDamage.Add(*this, [this](bool) { Undisguise(); });
}

void DisguisePerkBehaviour::Kill(EnemyFSM& killed) {
    // Bosses are ignored entirely: killing one neither gives a disguise nor ends the current one.
    if (dynamic_cast<BossBaseFSM*>(&killed)) return;
    // Does nothing unless a disguise is on; otherwise its redress fires before the change
    // scheduled below.
    Undisguise();
    Ref<EnemyFSM> body(&killed);
    SingletonTimer::AddTimer(redressDelay,
                             Callback(*this,
                                      [this, body] {
                                          // A corpse gone by then leaves nothing to wear.
                                          if (EnemyFSM* corpse = body.get()) Disguise(*corpse);
                                      }),
                             false, 0, this);
}

void DisguisePerkBehaviour::Disguise(EnemyFSM& killed) {
    // The disguise counts from here even if the corpse has no SkinTransferer; then only the
    // clothes stay the same.
    disguised = true;
    disguisedTimer = disguiseLifeTime;

    if (SkinTransferer* transferer = killed.object().Get<SkinTransferer>()) {
        // The worn skin has to be handed to the agent before the plain body replaces it on the
        // corpse.
        if (SkinnedMeshRenderer* worn = transferer->GetCurrentSkin())
            if (CharacterCustomization* look = AgentLook()) look->SetTemporarySkin(*worn, false);
        if (SkinnedMeshRenderer* plain = nakedRenderer.get()) transferer->ApplySkin(*plain);
    }
    Puff(cloudOnPlayer, object());
    Puff(cloudOnEnemy, killed.object());
    if (PlayerPerksHandler* perks = AgentPerks()) perks->Disguised = true;

    // A disguise may already be on: with a delay of 0.6, kills at 0 and 0.3 seconds change clothes
    // at 0.6 and 0.9. The first ring must go, or two would show.
    if (UITimer* old = uiTimer.get()) SceneObject::Destroy(old->object());
    uiTimer = nullptr;
    // The ring only needs a running timer to fill from; its action does nothing.
    SingletonTimer::Handle ring = SingletonTimer::AddTimer(disguiseLifeTime, Callback(*this, [] {}), false, 0, this);
    // The ring is only display. Without its manager the disguise still runs, since OnFrame keeps
    // its own count.
    if (!UITimerManager::instance()) return;
    glm::vec3 offset(0);
    // The ring sits at the overhead icon, given as an offset from the agent; without the text it
    // stays at the agent's origin.
    if (OverheadText* text = timerText.get()) offset = text->GetIconTransform().position() - transform().position();
    if (UITimer* widget = UITimerManager::AddTimer(transform(), offset, ring)) {
        widget->SetupVisual(true, false, true, timerBarColor);
        uiTimer = widget;
    }
}

void DisguisePerkBehaviour::OnFrame() {
    if (!disguised) return;
    disguisedTimer -= Time::deltaTime();
    // This count, not the ring's timer, ends the disguise. The return keeps the countdown from
    // being written again after the end.
    if (disguisedTimer < 0) {
        Undisguise();
        return;
    }
    if (Time::frameCount() % 2 == 0)
        if (OverheadText* text = timerText.get())
            text->SetText(kTimerTextPriority, TimerText(disguisedTimer), timerColor, disguisedTimer + kTimerTextLinger);
}

std::string DisguisePerkBehaviour::TimerText(float secondsLeft) {
    // nearbyint rounds in the default mode, to the nearest with halves to the even number.
    return fmt::format("{} ", static_cast<long>(std::nearbyint(secondsLeft)));
}

void DisguisePerkBehaviour::Undisguise() {
    // Damage arrives whether or not a disguise is on; without this check each hit would schedule a
    // redress and a puff.
    if (!disguised) return;
    if (UITimer* widget = uiTimer.get()) SceneObject::Destroy(widget->object());
    uiTimer = nullptr;
    disguised = false;
    // The perk handler's flag drops at once, while the outfit follows a moment later in Redress.
    if (PlayerPerksHandler* perks = AgentPerks()) perks->Disguised = false;
    SingletonTimer::AddTimer(redressDelay * kRedressShare, Callback(*this, [this] { Redress(); }), false, 0, this);
}

void DisguisePerkBehaviour::Redress() {
    OutfitsManager* outfits = OutfitsManager::instance().get();
    // Each link from the manager to the renderer may be missing. Then the skin is left as it is,
    // but the puff and the clearing of the countdown still happen.
    PlayerSkin* skin = outfits ? outfits->GetSelectedSkin() : nullptr;
    BodySkin* body = skin ? skin->bodySkin.get() : nullptr;
    if (SkinnedMeshRenderer* renderer = body ? body->object().GetInChildren<SkinnedMeshRenderer>(true) : nullptr)
        if (CharacterCustomization* look = AgentLook()) look->SetTemporarySkin(*renderer, skin->kosichka);
    Puff(cloudOnPlayer, object());
    if (OverheadText* text = timerText.get()) text->Clear();
}

void DisguisePerkBehaviour::Puff(const Ref<ParticleSystem>& cloud, SceneObject& on) {
    ParticleSystem* effect = cloud.get();
    if (!effect) return;
    // The copy is a child of the object, so it moves along with it, and the template stays free
    // for puffs that overlap.
    SceneObject& copy = SceneObject::Instantiate(effect->object(), &on.transform());
    if (ParticleSystem* played = copy.Get<ParticleSystem>()) played->Play();
    SceneObject::Destroy(copy, kCloudLifeTime);
}

}  // namespace tf
