/*
 * Keeps the list of outfits together with what the player owns, wears and would pay. Ownership and
 * selection live in the preference store under the body's identifier, while prices start as the
 * editor's values and are replaced at most once by a remote list matched by position. Reading a
 * price through PlayerSkin::Price asks the manager to apply that list first.
 */
#include "player/character/outfits.h"

#include "economy/currency/ui_currency_node2.h"
#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/prefs/pref_store.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/search.h"
#include "flow/services/remote_config_initter.h"
#include "framework/dlog.h"
#include "player/inventory/player_weapon.h"

#include <charconv>

namespace tf {
namespace {
PrefStore& Prefs() {
    return Application::Get().prefs();
}

// A body named "red" is saved under "G_Outfit_red". Changing a body's identifier therefore cuts
// the outfit off from its saved ownership.
std::string OwnedKey(const PlayerSkin& skin) {
    return std::string(OutfitsManager::PREF_OUTFIT_PREFIX) + skin.skinId();
}

/// The remote prices, one whole number per outfit; empty when the text is not such a list.
std::vector<int> ParsePrices(std::string_view text, std::size_t outfits) {
    std::vector<int> prices;
    std::size_t start = 0;
    // Reading stops once every outfit has a price, so surplus text is never looked at: for two
    // outfits "10, 20, x" gives 10 and 20.
    while (prices.size() < outfits) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view piece = text.substr(start, comma - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character that is no digit, so the end test turns down
        // "12a" and "1.5"; a number too large for int sets the error. One bad piece discards the
        // whole list.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return {};
        prices.push_back(value);
        if (comma >= text.size()) break;
        // After a trailing comma start equals the text's size, which substr still accepts; the
        // empty piece that follows is then rejected.
        start = comma + 1;
    }
    if (prices.size() < outfits) return {};
    return prices;
}
}  // namespace

void SkinObject::Describe(Type<SkinObject>& type) {
    type.Field("skinId", &SkinObject::skinId);
}

void BodySkin::Describe(Type<BodySkin>& type) {
    type.Base<SkinObject>();
    type.Field("charMesh", &BodySkin::charMesh);
    type.Field("charMat", &BodySkin::charMat);
}

void PlayerSkin::Describe(Type<PlayerSkin>& type) {
    type.Field("defaultWeapon", &PlayerSkin::defaultWeapon);
    type.Field("excludeWeapons", &PlayerSkin::excludeWeapons);
    type.Field("bodySkin", &PlayerSkin::bodySkin).Required();
    type.Field("skinName", &PlayerSkin::skinName);
    type.Field("availableByDefault", &PlayerSkin::availableByDefault);
    type.Field("kosichka", &PlayerSkin::kosichka);
    type.Field("price", &PlayerSkin::price);
    type.Field("tj_id", &PlayerSkin::tj_id);
    type.Field("buyType", &PlayerSkin::buyType);
}

std::string PlayerSkin::skinId() const {
    return bodySkin.Follow().skinId;
}

int PlayerSkin::Price() {
    // Without a manager the price is returned as it stands.
    if (OutfitsManager* manager = OutfitsManager::instance().get()) manager->CheckSkinCost();
    return price;
}

void OutfitsContainer::Describe(Type<OutfitsContainer>& type) {
    type.Field("skins", &OutfitsContainer::skins);
    type.Field("skinsForMarketing", &OutfitsContainer::skinsForMarketing);
}

void OutfitsManager::Describe(Type<OutfitsManager>& type) {
    type.Field("container", &OutfitsManager::container).Required();
}

const std::vector<Ref<PlayerSkin>>& OutfitsManager::GetSkins() const {
    return container.Follow().skins;
}

bool OutfitsManager::IsSkinAvailable(const PlayerSkin& skin) const {
    // An outfit available by default needs no saved entry, and a saved 0 does not take it away.
    return skin.availableByDefault || Prefs().GetInt(OwnedKey(skin), 0) == 1;
}

void OutfitsManager::SetSkinAvailable(const PlayerSkin& skin, bool available) {
    Prefs().SetInt(OwnedKey(skin), available ? 1 : 0);
}

PlayerSkin* OutfitsManager::GetSelectedSkin() {
    const std::vector<Ref<PlayerSkin>>& skins = GetSkins();
    PlayerSkin* first = skins.empty() ? nullptr : skins.front().get();
    const std::string selected =
        Prefs().GetString(PREF_OUTFIT_SELECTED, first ? std::string_view(first->skinId()) : std::string_view());
    // The temporary identifier lives until this statement ends, so the view passed as the default
    // stays valid during the call.
    for (const Ref<PlayerSkin>& skin : skins)
        if (PlayerSkin* outfit = skin.get(); outfit && outfit->skinId() == selected) return outfit;
    // A saved outfit that has since left the list: the agent must still wear something, and the
    // first outfit is the one every player owns.
    DLog::Error({.context = this, .filter = {}}, "No skin found");
    return first;
}

void OutfitsManager::SelectSkin(PlayerSkin& skin) {
    // Saved before the event, so a listener that calls GetSelectedSkin already gets the new
    // outfit. Ownership is not checked here.
    Prefs().SetString(PREF_OUTFIT_SELECTED, skin.skinId());
    OnSkinChanged.Invoke(skin);
}

PlayerSkin* OutfitsManager::GetSkinBuyProposal() {
    const UICurrencyNode2* widget = Search::FindObjectOfType<UICurrencyNode2>();
    const int balance = widget ? widget->GetCurrency() : 0;
    // List order decides, not price: the first match is returned even if a cheaper one follows.
    // Without a currency widget the balance is 0.
    for (const Ref<PlayerSkin>& skin : GetSkins())
        if (PlayerSkin* outfit = skin.get();
            outfit && outfit->Price() <= balance && !IsSkinAvailable(*outfit) && outfit->buyType == 0)
            return outfit;
    return nullptr;
}

void OutfitsManager::CheckSkinCost() {
    if (priceInitted) return;
    // Set before the list is read, so an empty or rejected list is not tried again on the next
    // price read.
    priceInitted = true;
    const std::string remote = RemoteConfigInitter::skinCosts();
    if (remote.empty()) return;
    const std::vector<Ref<PlayerSkin>>& skins = GetSkins();
    // A list that is short or holds a piece that is no whole number is not a price list: the
    // editor's prices stay, rather than some outfits getting prices meant for others.
    const std::vector<int> prices = ParsePrices(remote, skins.size());
    if (prices.empty()) return;
    // Prices match by index, so an empty reference in the list still uses up its number.
    for (std::size_t i = 0; i < skins.size(); ++i)
        if (PlayerSkin* outfit = skins[i].get()) outfit->price = prices[i];
}

}  // namespace tf
