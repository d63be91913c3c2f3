/*
 * Carries out what the one-shot items do when they are used. Health and armour go to the stats
 * handler as a gain, with the other of the two left at 0, and an optional effect is copied onto
 * the agent. Money takes two steps: Appear settles the amount, and Apply later pays whatever
 * amount is then held, so Appear has to run first for a fresh draw. The effect templates are not
 * played themselves; their copies are.
 */
#include "player/inventory/consumable_items.h"

#include "engine/core/codec.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "flow/services/remote_config_initter.h"
#include "framework/dlog.h"
#include "framework/extensions/framework_extensions.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/armor_glow_script.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_game_menu.h"

#include <algorithm>
#include <charconv>

namespace tf {
namespace {

constexpr glm::vec3 kEffectOffset{0, 0.8f, 0};  // above the agent's feet, about its chest

/// A copy of `effect`'s object under the agent, at the chest, at scale 1.
template <class T>
T& PlaceEffect(const T& effect, PlayerStatsHandler& stats, glm::quat rotation) {
    // The copy is parented first, since the values set below are local to the agent and replace
    // the template's own placement and size.
    SceneObject& copy = SceneObject::Instantiate(effect.object(), &stats.transform());
    copy.transform().SetLocalPosition(kEffectOffset);
    copy.transform().SetLocalScale(glm::vec3(1));
    copy.transform().SetLocalRotation(rotation);
    return *copy.Get<T>();
}

}  // namespace

// "10, 20" gives 10 and 20. A single bad piece drops the whole list: "10,,20", "5," and an empty
// text each hold an empty piece, "5x" stops before its end, and a number too large for int is
// reported as an error.
std::optional<std::vector<int>> ParseWholeNumberList(std::string_view text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        numbers.push_back(value);
        if (comma == std::string_view::npos) return numbers;
        start = comma + 1;
    }
}

void PlayerHealthItem::Describe(Type<PlayerHealthItem>& type) {
    type.Base<PlayerItem>();
    type.Field("healthGain", &PlayerHealthItem::healthGain);
    type.Field("effect", &PlayerHealthItem::effect);
}

void PlayerHealthItem::Apply(PlayerStatsHandler& stats) {
    stats.AddHealthArmor(healthGain, 0);
    if (effect) PlaceEffect(*effect, stats, effect->transform().localRotation()).Play();
}

void PlayerArmorItem::Describe(Type<PlayerArmorItem>& type) {
    type.Base<PlayerItem>();
    type.Field("armorGain", &PlayerArmorItem::armorGain);
    type.Field("effect", &PlayerArmorItem::effect);
}

void PlayerArmorItem::Apply(PlayerStatsHandler& stats) {
    stats.AddHealthArmor(0, armorGain);
    if (effect) {
        // Under the agent, keeping the template's own turn in the world.
        const glm::quat worldRotation = effect->transform().rotation();
        // glm::quat takes w first, so this is no rotation at all; it only fills the parameter
        // until the world rotation is set on the next line, which needs the parent in place.
        ArmorGlowScript& glow = PlaceEffect(*effect, stats, glm::quat(1, 0, 0, 0));
        glow.transform().SetRotation(worldRotation);
        glow.Activate();
    }
}

void PlayerMoneyItem::Describe(Type<PlayerMoneyItem>& type) {
    type.Base<PlayerItem>();
    type.Field("possibleMoney", &PlayerMoneyItem::possibleMoney);
    type.Field("newSpriteIcon", &PlayerMoneyItem::newSpriteIcon);
    type.Field("textIcon", &PlayerMoneyItem::textIcon);
    type.Field("money", &PlayerMoneyItem::money);
    type.Field("effect", &PlayerMoneyItem::effect);
}

void PlayerMoneyItem::Appear() {
    if (!moneyAmountInitted) {
        // Set before the list is looked at, so an empty or unreadable list is not tried again by
        // later calls.
        moneyAmountInitted = true;
        const std::string& remote = RemoteConfigInitter::itemMoneyAmounts();
        // A list that is not all whole numbers would leave amounts that were never
        // sent: keep ours.
        if (!remote.empty())
            if (std::optional<std::vector<int>> amounts = ParseWholeNumberList(remote)) possibleMoney = *amounts;
    }
    // With no amounts to draw from, money keeps the value it had.
    if (!possibleMoney.empty()) money = FrameworkExtensions::Random(possibleMoney);
}

void PlayerMoneyItem::Apply(PlayerStatsHandler& stats) {
    DLog::Log({DLog::Level::Normal, this, "Inventory"}, "You got moneeeey!!! :)");
    if (effect) PlaceEffect(*effect, stats, effect->transform().localRotation()).Play();
    // A scene without the in-level menu cannot pay: that is a fault, not a crash.
    Ref<UIGameMenu>(UIConnector::GetGameMenu())->AddGold(money, "shop_money");
}

}  // namespace tf
