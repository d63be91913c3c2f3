/*
 * Lists the level's enemies and targets once at creation and answers queries from those lists.
 * Entries are weakly relied on: one that reads as null is skipped but not erased, so the size of
 * the enemy list stays the number found at the start, from which kills are subtracted. GetNearest
 * also passes over enemies that callers have put on the almost-killed list. Kills arrive through
 * the registry's own event, which raises the counter and informs the game menu.
 */
#include "enemies/fsm/enemy_collection.h"

#include "enemies/damage/targetable.h"
#include "enemies/fsm/enemy_fsm.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "framework/debugdraw/ddraw.h"
#include "framework/extensions/framework_extensions.h"
#include "framework/extensions/helper.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

#include <algorithm>

namespace tf {
namespace {

constexpr float kNoEnemyFarther = 1000;  // GetNearest's start distance: nothing this far is returned
constexpr float kSightHeight = 0.25f;    // line-of-sight rays start this far above the point asked about

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T& item) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<T>& held) { return held.get() == &item; });
}

}  // namespace

void EnemyCollection::Describe(Type<EnemyCollection>& type) {
    type.Field("blockedMask", &EnemyCollection::blockedMask);
    type.Field("killsN", &EnemyCollection::killsN);
}

void EnemyCollection::OnCreate() {
    // Taken once, before anything starts; what is made later is never listed.
    allEnemies.clear();
    for (EnemyFSM* enemy : Search::FindObjectsOfType<EnemyFSM>(false)) allEnemies.emplace_back(enemy);
    allTargetable.clear();
    // Kept as components, because the interface itself is not one; the queries cast each entry
    // back to ITargetable.
    for (ITargetable* target : Helper::Find<ITargetable>())
        if (Component* component = target->AsComponent()) allTargetable.emplace_back(component);
}

void EnemyCollection::OnStart() {
    // The registry hears its own kill event, so a death that is not announced through
    // RaiseKillEvent is not counted.
    onKill.Add(*this, [this](EnemyFSM& enemy) { OnKill(enemy); });
}

std::vector<EnemyFSM*> EnemyCollection::AllEnemies() {
    std::vector<EnemyFSM*> all;
    if (EnemyCollection* registry = instance().get())
        for (const Ref<EnemyFSM>& held : registry->allEnemies)
            if (EnemyFSM* enemy = held.get()) all.push_back(enemy);
    return all;
}

std::vector<ITargetable*> EnemyCollection::AllTargetables() {
    std::vector<ITargetable*> all;
    if (EnemyCollection* registry = instance().get())
        for (const Ref<Component>& held : registry->allTargetable)
            if (auto* target = dynamic_cast<ITargetable*>(held.get())) all.push_back(target);
    return all;
}

bool EnemyCollection::Blocked(glm::vec3 source, glm::vec3 target) const {
    const glm::vec3 v = target - source;
    // The direction is taken between the unraised points, so the ray runs parallel to the line
    // between them: from (0, 0, 0) to (4, 0, 0) it goes from (0, 0.25, 0) to (4, 0.25, 0).
    return DDraw::Raycast(source + glm::vec3(0, kSightHeight, 0), v, glm::length(v), blockedMask);
}

EnemyFSM* EnemyCollection::Nearest() const {
    return nearest.get();
}

EnemyFSM* EnemyCollection::GetNearest(glm::vec3 fromPosition, bool byWalk) {
    // Cleared first, so that a search without a result also leaves Nearest at nullptr instead of
    // at the previous enemy.
    nearest = nullptr;
    float best = kNoEnemyFarther;
    for (const Ref<EnemyFSM>& held : allEnemies) {
        EnemyFSM* enemy = held.get();
        // A disabled enemy machine is passed over as dead.
        if (!enemy || !enemy->enabled() || IsAlmostKilled(*enemy)) continue;
        if (byWalk) {
            const float d = WalkDistance(*enemy, fromPosition);
            if (d < best) {
                nearest = enemy;
                best = d;
            }
            continue;
        }
        const glm::vec3 position = enemy->transform().position();
        const float d = glm::length(position - fromPosition);
        // The distance is compared first, so a ray is cast only for an enemy that would become the
        // new nearest. For distances 8, 5 and 6, all in plain sight, the third needs no ray. On a
        // tie the earlier entry stays.
        if (d < best && !Blocked(fromPosition, position)) {
            nearest = enemy;
            best = d;
        }
    }
    return nearest.get();
}

std::vector<EnemyFSM*> EnemyCollection::GetEnemies(glm::vec3 source, float radius, bool withObstacles,
                                                   bool enabledOnly) {
    std::vector<EnemyFSM*> found;
    for (const Ref<EnemyFSM>& held : allEnemies)
        if (EnemyFSM* enemy = held.get(); enemy && Within(*enemy, source, radius, withObstacles, enabledOnly))
            found.push_back(enemy);
    return found;
}

std::vector<ITargetable*> EnemyCollection::GetTargetables(glm::vec3 source, float radius, bool withObstacles,
                                                          bool enabledOnly) {
    std::vector<ITargetable*> found;
    for (const Ref<Component>& held : allTargetable) {
        Component* component = held.get();
        auto* target = dynamic_cast<ITargetable*>(component);
        // A null component casts to a null target, so testing the target also guards the
        // dereference of the component.
        if (target && Within(*component, source, radius, withObstacles, enabledOnly)) found.push_back(target);
    }
    return found;
}

bool EnemyCollection::Within(const Component& element, glm::vec3 source, float radius, bool withObstacles,
                             bool enabledOnly) const {
    if (enabledOnly && !(element.enabled() && element.object().activeSelf())) return false;
    const glm::vec3 position = element.transform().position();
    // An element exactly at the radius is outside: radius 5 and distance 5 fail. Written as a
    // negated comparison, the test also rejects a distance that is not a number. It comes before
    // the ray, which is then cast only for elements in range.
    if (!(radius > glm::length(position - source))) return false;
    return !withObstacles || !Blocked(source, position);
}

void EnemyCollection::AddToAlmostKilled(EnemyFSM& enemy) {
    // The check keeps an enemy from being listed twice when several shots are on their way to it.
    if (!Contains(almostKilled, enemy)) almostKilled = FrameworkExtensions::Add(almostKilled, Ref<EnemyFSM>(enemy));
}

void EnemyCollection::DeleteFromAlmostKilled(EnemyFSM& enemy) {
    if (Contains(almostKilled, enemy)) almostKilled = FrameworkExtensions::Remove(almostKilled, Ref<EnemyFSM>(enemy));
}

bool EnemyCollection::IsAlmostKilled(const EnemyFSM& enemy) const {
    return Contains(almostKilled, enemy);
}

int EnemyCollection::GetEnemiesAliveCnt() const {
    // The counter is not reset in this class, so the result holds only if it stands at 0 when the
    // level begins. Ten enemies and 3 kills give 7.
    return static_cast<int>(allEnemies.size()) - killsN.Value();
}

void EnemyCollection::OnKill(EnemyFSM&) {
    killsN.SetValue(killsN.Value() + 1);
    // Reads the counter after it was raised, so the menu gets the number left after this kill:
    // with 10 enemies and 3 earlier kills it is told 6.
    if (UIGameMenu* menu = UIConnector::GetGameMenu()) menu->Kill(static_cast<int>(allEnemies.size()) - killsN.Value());
}

float EnemyCollection::WalkDistance(EnemyFSM& enemy, glm::vec3 position) const {
    WanderingModFSM* wandering = enemy.GetWandering().get();
    return wandering ? wandering->GetDistance(position) : 0;
}

}  // namespace tf
