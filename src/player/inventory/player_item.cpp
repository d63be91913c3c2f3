/*
 * Keeps an item's unlock state as an integer in the preference store, under a key made of a shared
 * prefix and the item's id, and registers the item's fields by name with the type system.
 */
#include "player/inventory/player_item.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/prefs/pref_store.h"
#include "engine/ui/image.h"
#include "framework/dlog.h"

namespace tf {

void PlayerItem::Describe(Type<PlayerItem>& type) {
    type.Field("itemName", &PlayerItem::itemName);
    type.Field("itemSubtitle", &PlayerItem::itemSubtitle);
    type.Field("id", &PlayerItem::id).Required();
    type.Field("sprite", &PlayerItem::sprite);
    type.Field("legacySprite", &PlayerItem::legacySprite);
    type.Field("cardSprite", &PlayerItem::cardSprite);
    type.Field("descriptionText", &PlayerItem::descriptionText);
    type.Field("descriptionSprite", &PlayerItem::descriptionSprite);
    type.Field("unlockedByDefault", &PlayerItem::unlockedByDefault);
    type.Field("cost", &PlayerItem::cost);
}

void PlayerItem::Unlock() {
    DLog::Log({DLog::Level::Normal, this, "Inventory"}, "Unlock item : {}", id);
    Application::Get().prefs().SetInt(PREF_UNLOCKED + id, 1);
}

bool PlayerItem::IsUnlocked() const {
    // A stored value outranks the default: an item unlocked by default but with 0 stored is
    // locked. With no key, the fallback of 1 or 0 carries the default through the same comparison.
    return Application::Get().prefs().GetInt(PREF_UNLOCKED + id, unlockedByDefault ? 1 : 0) == 1;
}

UiSprite* PlayerItem::GetWeaponIcon() const {
    return sprite.get();
}

void PlayerPerk::Describe(Type<PlayerPerk>& type) {
    type.Base<PlayerItem>();
}

}  // namespace tf
