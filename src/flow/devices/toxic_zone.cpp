/*
 * Poisons the agent while it stands in a short-lived zone, and runs content's actions for a plain
 * trigger volume. Enter and exit events keep playerInside, which OnFrame reads to apply the
 * modifier that ToxicModifier picks.
 */
#include "flow/devices/toxic_zone.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"

namespace tf {

void ToxicZone::Describe(Type<ToxicZone>& type) {
    type.Field("lifetime", &ToxicZone::lifetime);
    type.Field("toxicModifier", &ToxicZone::toxicModifier);
    type.Field("rate", &ToxicZone::rate);
}

ToxicCharacterModifier& ToxicZone::ToxicModifier() {
    // The owner is tested before the raw pointer is used, because the modifier is a field of the
    // owner and dies with it.
    if (sharedModifier_ && sharedOwner_) return *sharedModifier_;
    return toxicModifier;
}

// Keeps a pointer to the modifier and no copy, so it must really belong to the given owner.
void ToxicZone::SetToxicModifier(ToxicCharacterModifier& modifier, Component& owner) {
    sharedModifier_ = &modifier;
    sharedOwner_ = Ref<Component>(&owner);
}

void ToxicZone::OnStart() {
    SceneObject::Destroy(object(), lifetime);
}

bool ToxicZone::IsAgent(const Collider& other) const {
    const Character* agent = GameConnector::instance() ? GameConnector::Player() : nullptr;
    // Compares objects, so a collider on another object, even a child of the agent, doesn't count.
    return agent && &other.object() == &agent->object();
}

void ToxicZone::OnTriggerEnter(Collider& other) {
    if (IsAgent(other)) playerInside = true;
}

void ToxicZone::OnTriggerExit(Collider& other) {
    if (IsAgent(other)) playerInside = false;
}

void ToxicZone::OnFrame() {
    if (!playerInside) return;
    timer -= Time::deltaTime();
    // The timer starts at 0 and only falls, so this holds nothing back unless a positive value was
    // set beforehand.
    if (timer > 0) return;
    if (CharacterModifiersModule* modifiers = GameConnector::PlayerModifiers()) modifiers->Apply(ToxicModifier());
}

void TriggerAction::Describe(Type<TriggerAction>& type) {
    type.Field("enterActions", &TriggerAction::enterActions);
    type.Field("exitActions", &TriggerAction::exitActions);
}

// The collider isn't looked at: two bodies entering run the actions twice.
void TriggerAction::OnTriggerEnter(Collider&) {
    enterActions.Invoke();
}

void TriggerAction::OnTriggerExit(Collider&) {
    exitActions.Invoke();
}

}  // namespace tf
