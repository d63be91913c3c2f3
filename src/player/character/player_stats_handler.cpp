/*
 * Keeps the player's health, armor and ammo, and carries the agent through damage, death and
 * revival. Direct and indirect hits both go through Damage, which spends armor before health,
 * saves the result, refreshes the bar and starts Death when health runs out. Death is a routine
 * that switches the player's other components off, waits a frame and hands the body to the
 * ragdoll; Revive switches them on again and heals. OnStart loads the saved values, and damage,
 * revival and ammo changes write them back.
 */
#include "player/character/player_stats_handler.h"

#include "engine/animation/animator.h"
#include "engine/animation/ragdoll.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/level_end.h"
#include "flow/levels/level_start.h"
#include "flow/services/audio_manager.h"
#include "flow/services/remote_config_initter.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/camera_controller.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/inventory/player_weapon.h"
#include "player/perks/player_perks_handler.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/weapon_gameplay.h"
#include "ui/hud/health_bar_ui.h"
#include "ui/hud/overhead_text.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_end_node.h"

#include <algorithm>

namespace tf {
namespace {
constexpr float kFallOutHeight = -30;
constexpr float kLowHealth = 3;       // below this the bar stays up for the rest of the level
constexpr float kBarForever = 10000;  // seconds
constexpr float kDeathLift = 5;       // units per second added upward to the death's push
constexpr float kDeathTimeScale = 0.5f;
constexpr float kPlayTimeScale = 1.1f;
constexpr float kThrowOutDelay = 0.4f;    // seconds after the last round before the weapon flies
constexpr float kReviveHealthFactor = 2;  // a revive heals this many times full health, capped

PrefStore& Prefs() {
    return Application::Get().prefs();
}

/// The level's end marker is showing: the agent has left the floor on purpose.
bool EndNodeActive() {
    if (!UIConnector::instance()) return false;
    UIEndNode* end = UIConnector::GetEndNode();
    return end && end->object().activeInHierarchy();
}
}  // namespace

void PlayerStatsHandler::Describe(Type<PlayerStatsHandler>& type) {
    type.Field("healthMax", &PlayerStatsHandler::healthMax);
    type.Field("armorMax", &PlayerStatsHandler::armorMax);
    type.Field("healthBarShowTime", &PlayerStatsHandler::healthBarShowTime);
    type.Field("bloodEffect", &PlayerStatsHandler::bloodEffect);
    type.Field("rootBone", &PlayerStatsHandler::rootBone);
    type.Field("hitBone", &PlayerStatsHandler::hitBone);
    type.Field("healthBar", &PlayerStatsHandler::healthBar);
    type.Field("animator", &PlayerStatsHandler::animator);
    type.Field("overheadText", &PlayerStatsHandler::overheadText);
    type.Field("showBlood", &PlayerStatsHandler::showBlood);
}

Rigidbody* PlayerStatsHandler::RootBone() const {
    return rootBone.get();
}

void PlayerStatsHandler::OnCreate() {
    _rb = Get<Rigidbody>();
    _character = Get<Character>();
    _perks = Get<PlayerPerksHandler>();
    _attacker = Get<AttackerModule>();
    _ragdoll = Get<Ragdoll>();
    // Emptied first, so a repeated call would not list a body twice.
    bones.clear();
    if (Rigidbody* root = rootBone.get())
        for (Rigidbody* body : root->object().GetAllInChildren<Rigidbody>()) bones.emplace_back(body);
    UpdateBar();
}

void PlayerStatsHandler::OnStart() {
    // With nothing saved yet the agent starts at full health, without armor or ammo.
    health = Prefs().GetFloat(PREF_HEALTH, healthMax);
    armor = Prefs().GetFloat(PREF_ARMOR, 0);
    UpdateBar();
    // Listeners see the loaded health and armor here, but ammo is read only afterwards.
    EventHealthChange.Invoke();
    ammo = Prefs().GetInt(PREF_AMMO, 0);
    if (LevelEnd* end = LevelEnd::instance().get())
        end->AddGameplayFinishListener(*this, [this] { OnGameplayFinished(); });
    if (HealthBarUI* bar = healthBar.get()) bar->AppearHealth();
}

void PlayerStatsHandler::OnGameplayFinished() {
    // This flag is what makes Damage and the fall check in OnFrame do nothing from now on.
    gameplayOver_ = true;
    if (HealthBarUI* bar = healthBar.get()) bar->FadeHealth();
}

bool PlayerStatsHandler::Damage(float damage, glm::vec3 impulse) {
    // Once the level's play has ended (the elevator rose, the boss fell), a late grenade or a poison
    // tick must neither hurt the agent nor kill it: that would throw the saved progress back.
    if (gameplayOver_) return false;
    if (armor > 0) {
        // A hit costs at most one point of armor, and nothing spills over to health: with armor
        // 0.5 and damage 3, armor ends at 0 and health is untouched. A poison tick of 0.2 takes
        // just 0.2.
        armor -= std::min(damage, 1.0f);
        if (armor <= 0) armor = 0;
    } else {
        health -= damage;
    }
    // Saved before the death test, so after a deadly hit the store holds health of zero or less
    // until a later write, such as the one in Revive.
    SaveHealthArmor();
    if (HealthBarUI* bar = healthBar.get()) bar->AppearHealth();
    UpdateBar();
    // At low health UpdateBar has already raised healthBarShowTime, so this restart keeps the long
    // time instead of shortening it.
    healthBarShowTimer = healthBarShowTime;
    if (health <= 0) Death(impulse, false);
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Player_Hit, transform().position(), false);
    return true;
}

void PlayerStatsHandler::GetHit(float damage, glm::vec3 impulse) {
    // The dead test comes after Damage, so a hit that has marked the agent dead raises no damage
    // event and plays no blood here.
    if (!Damage(damage, impulse) || dead) return;
    EventDamage.Invoke(true);
    if (showBlood)
        if (ParticleSystem* blood = bloodEffect.get()) blood->Play();
}

void PlayerStatsHandler::GetHitIndirect(float damage) {
    // Indirect damage has no push and no blood; the false tells listeners it was not a direct hit.
    if (!Damage(damage, glm::vec3(0)) || dead) return;
    EventDamage.Invoke(false);
}

void PlayerStatsHandler::UpdateBar() {
    // The bar takes fractions of the maximum: 5 of 10 health is passed as 0.5.
    if (HealthBarUI* bar = healthBar.get()) bar->UpdateHealth(health / healthMax, armor / armorMax);
    // Both the running timer and its restart value are raised, so healing back above the threshold
    // does not restore the short time.
    if (health < kLowHealth) healthBarShowTimer = healthBarShowTime = kBarForever;
}

void PlayerStatsHandler::OnFrame() {
    // Falling kills only while play goes on and the end marker is hidden, since leaving through
    // the level's end also takes the agent below the floor.
    if (!gameplayOver_ && transform().position().y < kFallOutHeight && !EndNodeActive()) {
        // A fall leaves health as it was, so a revive starts from what remained.
        Death(glm::vec3(0, 0, -1), true);
        if (CameraController2* rig = CameraController2::instance().get()) rig->SetEnabled(false);
    }
    const LevelStart* start = LevelStart::instance().get();
    // The countdown waits for both flags, so the bar shown in OnStart stays up until the player
    // has begun.
    if (start && start->gameStarted && start->PlayerStarted) {
        healthBarShowTimer -= Time::deltaTime();
        if (healthBarShowTimer < 0)
            if (HealthBarUI* bar = healthBar.get()) bar->FadeHealth();
    }
}

void PlayerStatsHandler::Death(glm::vec3 impulse, bool noBlood) {
    // Several causes can ask for death; only the first may start the routine, or the push and the
    // death event would come twice.
    if (dead) return;
    StartRoutine(DeathRoutine(impulse, noBlood));
}

Routine PlayerStatsHandler::DeathRoutine(glm::vec3 impulse, bool noBlood) {
    // Set before the wait below, so calls to Death during that frame are turned away.
    dead = true;
    // Stops OnFrame, yet the routine must run on past this point: it relies on routines outliving
    // the disabling of their component.
    SetEnabled(false);
    if (Character* body = _character.get()) body->SetEnabled(false);
    if (PlayerPerksHandler* perks = _perks.get()) perks->SetEnabled(false);
    if (AttackerModule* attacker = _attacker.get()) attacker->SetEnabled(false);
    if (Rigidbody* root = rootBone.get()) {
        // The root is activated before the bones are set in motion, and old velocities are cleared
        // so that only the death's push counts.
        root->object().SetActive(true);
        root->SetVelocity(glm::vec3(0));
    }
    for (const Ref<Rigidbody>& bone : bones)
        if (Rigidbody* body = bone.get()) body->SetVelocity(glm::vec3(0));
    // The rest runs a frame later, when the components above are already off.
    co_await NextFrame{};

    // The ragdoll takes the bones from the animator and lets its bodies fall.
    if (Ragdoll* ragdoll = _ragdoll.get())
        ragdoll->SetSimulated(true);
    else if (Animator* anim = animator.get())
        anim->SetEnabled(false);
    glm::vec3 bodyVelocity(0);
    // Read before the body is made kinematic and stopped below; otherwise the ragdoll would lose
    // the speed the agent was running at.
    if (Rigidbody* own = _rb.get()) bodyVelocity = own->velocity();
    glm::vec3 hitVelocity = impulse + glm::vec3(0, kDeathLift, 0);
    if (Rigidbody* hit = hitBone.get()) hit->SetVelocity(hitVelocity);
    // The hit bone gets the push alone, the root the push plus the agent's own speed. A fall's
    // push (0, 0, -1) becomes (0, 5, -1), and with a body moving at (3, 0, 0) the root gets (3, 5,
    // -1).
    if (Rigidbody* root = rootBone.get()) root->SetVelocity(hitVelocity + bodyVelocity);
    if (Rigidbody* own = _rb.get()) {
        // The agent's own body stops responding to forces, leaving the movement to the bones.
        own->SetIsKinematic(true);
        own->SetVelocity(glm::vec3(0));
    }
    // Slow motion lasts until the scale is set again, as Revive does.
    Time::SetTimeScale(kDeathTimeScale);
    EventDeath.Invoke();
    UpdateBar();
    // Faded explicitly, because the countdown in OnFrame no longer runs once this component is
    // off.
    if (HealthBarUI* bar = healthBar.get()) bar->FadeHealth();
    if (!noBlood && showBlood)
        if (ParticleSystem* blood = bloodEffect.get()) blood->Play();
    AudioManager::PlayAtPosition(AudioPack::AudioPlace::Player_Death, transform().position(), false);
}

void PlayerStatsHandler::Revive() {
    SetEnabled(true);
    dead = false;
    if (Character* body = _character.get()) body->SetEnabled(true);
    if (PlayerPerksHandler* perks = _perks.get()) perks->SetEnabled(true);
    if (AttackerModule* attacker = _attacker.get()) attacker->SetEnabled(true);

    // The ragdoll lets go of the bones before the animator is enabled, so the two do not drive
    // them at once.
    if (Ragdoll* ragdoll = _ragdoll.get()) ragdoll->SetSimulated(false);
    if (Rigidbody* root = rootBone.get()) root->SetVelocity(glm::vec3(0));
    for (const Ref<Rigidbody>& bone : bones)
        if (Rigidbody* body = bone.get()) body->SetVelocity(glm::vec3(0));
    if (Animator* anim = animator.get()) anim->SetEnabled(true);
    if (Rigidbody* own = _rb.get()) {
        // Undoes the kinematic state set at death; without this, physics would not move the agent
        // again.
        own->SetIsKinematic(false);
        own->SetVelocity(glm::vec3(0));
    }
    // Raised before the healing below, so a listener that reads health still sees the value from
    // before it.
    EventRevive.Invoke();

    // Doubling the maximum makes up for health below zero: with a maximum of 10, health -4 gives
    // 16, capped at 10. Past a full bar of overkill it falls short, as -15 gives 5.
    health = std::min(healthMax, health + kReviveHealthFactor * healthMax);
    // Armor is only capped, not refilled.
    armor = std::min(armorMax, armor);
    UpdateBar();
    SaveHealthArmor();
    if (HealthBarUI* bar = healthBar.get()) bar->AppearHealth();
    Time::SetTimeScale(kPlayTimeScale);
}

void PlayerStatsHandler::AddHealthArmor(float addhealth, float addarmor) {
    // Changes the values in memory and the bar; the store gets them at the next SaveHealthArmor.
    health = std::min(healthMax, health + addhealth);
    armor = std::min(armorMax, armor + addarmor);
    UpdateBar();
}

void PlayerStatsHandler::SaveHealthArmor() {
    Prefs().SetFloat(PREF_HEALTH, health);
    Prefs().SetFloat(PREF_ARMOR, armor);
}

void PlayerStatsHandler::ResetState() {
    // Writes the store alone: the current health and armor stay until OnStart loads the saved
    // values again.
    Prefs().SetFloat(PREF_HEALTH, healthMax);
    Prefs().SetFloat(PREF_ARMOR, 0);
}

void PlayerStatsHandler::ResetAmmo(PlayerWeapon* pi) {
    // Without a weapon the ammo stays as it is.
    if (pi) SetAmmo(pi->GetMaxAmmo());
}

void PlayerStatsHandler::SetAmmo(int amount) {
    ammo = amount;
    // Stored before the event, so listeners find the saved count equal to the one they are passed.
    Prefs().SetInt(PREF_AMMO, ammo);
    EventAmmoChange.Invoke(ammo);
}

void PlayerStatsHandler::ReduceAmmo(int amount) {
    ammo -= amount;
    if (ammo <= 0) {
        // Spending more than is left ends at 0: 2 rounds less 3 gives -1, stored as 0.
        ammo = 0;
        SingletonTimer::AddTimer(
            kThrowOutDelay,
            Callback(*this,
                     [] {
                         // The look is fetched when the timer fires, not when it is set, so one
                         // that has gone by then is skipped. ThrowOut gets the opposite of the
                         // auto-reload setting.
                         if (CharacterCustomization* look = CharacterCustomization::instance().get())
                             look->ThrowOut(!RemoteConfigInitter::WeaponAutoReload());
                     }),
            false, 0, this);
    }
    Prefs().SetInt(PREF_AMMO, ammo);
    EventAmmoChange.Invoke(ammo);
}

void PlayerStatsHandler::HideBarAndFeedbackOnLevel(bool show) {
    // The bar and the text ask whether to hide, so the flag is turned round.
    if (HealthBarUI* bar = healthBar.get()) bar->HideForever(!show);
    if (OverheadText* text = overheadText.get()) text->HideForever(!show);
}

}  // namespace tf
