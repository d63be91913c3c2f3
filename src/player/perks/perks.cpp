#include "player/perks/perks.h"

#include "engine/core/codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "flow/world/key_on_character.h"
#include "flow/world/key_pickup.h"
#include "framework/dlog.h"
#include "player/character/character.h"
#include "player/character/game_connector.h"
#include "player/perks/jammerable.h"
#include "player/perks/player_perks_handler.h"

#include <algorithm>

namespace tf {
namespace {
// The perks act on the scene's agent; a scene without the hub has none to act on.
Character* Agent() {
    return GameConnector::instance() ? GameConnector::Player() : nullptr;
}
PlayerPerksHandler* AgentPerks() {
    return GameConnector::instance() ? GameConnector::PlayerPerks() : nullptr;
}
}  // namespace

void StealthPerk::Describe(Type<StealthPerk>& type) {
    type.Base<PlayerPerk>();
}

void StealthPerk::Apply() {
    PlayerPerk::Apply();
    if (PlayerPerksHandler* perks = AgentPerks()) perks->canHide = true;
}

void SpeedUpPerk::Describe(Type<SpeedUpPerk>& type) {
    type.Base<PlayerPerk>();
    type.Field("speedupK", &SpeedUpPerk::speedupK);
}

void SpeedUpPerk::Apply() {
    PlayerPerk::Apply();
    DLog::Log({DLog::Level::Normal, this, "Perks"}, "Speeding up!");
    if (PlayerPerksHandler* perks = AgentPerks()) perks->MultRunSpeed(speedupK);
}

void SpeedUpPerk::Remove() {
    PlayerPerk::Remove();
}

void HackPerk::Describe(Type<HackPerk>& type) {
    type.Base<PlayerPerk>();
}

void HackPerk::Apply() {
    for (KeyPickup* pickup : Search::FindObjectsOfType<KeyPickup>(false))
        if (pickup->enabled()) SceneObject::Destroy(pickup->object());
    if (!GameConnector::instance()) return;
    if (KeyOnCharacter* carrier = GameConnector::PlayerKeyOnChar()) carrier->TakeKeySilent();
}

void JammerPerk::Describe(Type<JammerPerk>& type) {
    type.Base<PlayerPerk>();
    type.Field("detectRadius", &JammerPerk::detectRadius);
}

void JammerPerk::Apply() {
    Character* agent = Agent();
    if (!agent) return;
    SceneObject& player = agent->object();
    JammerPerkBehaviour* jammer = player.Get<JammerPerkBehaviour>();
    if (!jammer) jammer = &player.Add<JammerPerkBehaviour>();
    jammer->squaredSwithOffRadius = detectRadius * detectRadius;
}

void JammerPerkBehaviour::Describe(Type<JammerPerkBehaviour>& type) {
    type.Field("squaredSwithOffRadius", &JammerPerkBehaviour::squaredSwithOffRadius);
}

void JammerPerkBehaviour::OnCreate() {
    allJammerables.clear();
    for (IJammerable* device : Search::FindObjectsOfType<IJammerable>(false))
        if (auto* component = dynamic_cast<Component*>(device); component && component->enabled())
            allJammerables.emplace_back(&component->transform());
    playerTransform = &transform();
}

void JammerPerkBehaviour::OnFrame() {
    const Transform* player = playerTransform.get();
    if (!player) return;
    const glm::vec3 at = player->position();
    for (const Ref<Transform>& held : allJammerables) {
        Transform* device = held.get();
        // A device destroyed since the jammer came is passed over; so is one that lost its switch.
        IJammerable* jammable = device ? device->object().Get<IJammerable>() : nullptr;
        if (!jammable) continue;
        const glm::vec3 d = device->position() - at;
        const float d2 = glm::dot(d, d);
        auto off = std::find(switchedOffDevices.begin(), switchedOffDevices.end(), held);
        if (off != switchedOffDevices.end()) {
            if (d2 > squaredSwithOffRadius) {
                switchedOffDevices.erase(off);
                jammable->JamOn();
            }
        } else if (d2 < squaredSwithOffRadius) {
            switchedOffDevices.push_back(held);
            jammable->JamOff();
        }
    }
    std::erase_if(switchedOffDevices, [](const Ref<Transform>& device) { return !device; });
}

}  // namespace tf
