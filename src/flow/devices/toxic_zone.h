#pragma once

#include "engine/content/action_list.h"
#include "engine/scene/component.h"
#include "player/perks/character_modifiers.h"

namespace tf {

/// A puddle of poison that lives a few seconds: while the agent stands in it, the agent's poison
/// is topped up every frame, so it goes on ticking for a while after the agent steps out.
class ToxicZone : public Component {
public:
    static void Describe(Type<ToxicZone>& type);

    /// The poison in force: the one handed over by whoever spawned the zone while that owner
    /// lives, else the zone's own.
    ToxicCharacterModifier& ToxicModifier();
    /// Shares `modifier`, a field of `owner`, so that many puddles feed one poison.
    void SetToxicModifier(ToxicCharacterModifier& modifier, Component& owner);

    float lifetime = 3;  // seconds until the zone is gone
    float timer = 0;
    bool playerInside = false;
    ToxicCharacterModifier toxicModifier;
    float rate = 1;  // read by nothing: the poison is applied every frame while inside

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsAgent(const Collider& other) const;

    ToxicCharacterModifier* sharedModifier_ = nullptr;  // valid while its owner lives
    Ref<Component> sharedOwner_;
};

/// A volume that runs the actions content gives it when anything enters or leaves it.
class TriggerAction : public Component {
public:
    static void Describe(Type<TriggerAction>& type);

    ActionList enterActions;
    ActionList exitActions;

protected:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace tf
