#include "enemies/damage/damageable2.h"

#include "enemies/damage/damage_immunity.h"
#include "enemies/damage/enemy_ragdoll.h"
#include "enemies/fsm/enemy_collection.h"
#include "enemies/fsm/enemy_fsm.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/scene_object.h"
#include "flow/levels/level_manager.h"
#include "ui/hud/ui_connector.h"
#include "ui/screens/boss_overlays.h"

namespace tf {

void Damageable2::Describe(Type<Damageable2>& type) {
    type.Field("health", &Damageable2::health);
}

EnemyFSM* Damageable2::GetEnemyFSM() const {
    return owner.get();
}

EnemyRagdoll* Damageable2::GetRagdoll() const {
    return ownerRagdoll.get();
}

void Damageable2::OnStart() {
    owner = Get<EnemyFSM>();
    ownerRagdoll = Get<EnemyRagdoll>();
    healthMax = health;
    immunityCheck.clear();
    for (ICheckDamageImmunity* filter : object().GetAll<ICheckDamageImmunity>())
        if (auto* component = dynamic_cast<Component*>(filter)) immunityCheck.emplace_back(component);
}

bool Damageable2::CanBeHit(glm::vec3 direction) {
    for (const Ref<Component>& held : immunityCheck) {
        auto* filter = dynamic_cast<ICheckDamageImmunity*>(held.get());
        if (filter && !filter->CanBeHit(direction)) return false;
    }
    return true;
}

void Damageable2::DoDamage(float damage, glm::vec3 hitDirection, glm::vec3 impulse) {
    if (died) return;
    if (CanBeHit(hitDirection)) {
        health -= damage;
        if (health <= 0) {
            // Set first, so that every death subscriber can tell the killing blow from a hit.
            died = true;
            EventDeath.Invoke(damage, impulse);
            StartFirstFightGuide();
            // A lethal hit leaves the enemy on the almost-killed list: it is dead anyway.
            return;
        }
        EventDamage.Invoke(damage, impulse);
    }
    // A shot marked as lethal has landed without killing, or was refused: the enemy may be aimed at again.
    if (Ref<EnemyCollection> registry = EnemyCollection::instance(); registry && owner)
        registry->DeleteFromAlmostKilled(*owner);
}

void Damageable2::StartFirstFightGuide() {
    // Only the first kill of the tutorial's first level, until the guide has been seen once.
    if (Application::Get().prefs().GetInt(GuidFightScreen::FIRST_ENEMY_DIED, 0) != 0) return;
    const LevelManager* levels = LevelManager::instance().get();
    if (!levels || levels->currentPack > 0 || levels->currentLevel > 0) return;
    if (GuidFightScreen* guide = UIConnector::GetGuidFight()) guide->PlayGuid();
}

}  // namespace tf
