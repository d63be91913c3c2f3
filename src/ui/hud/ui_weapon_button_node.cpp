/*
 * Drives the HUD button for the secondary weapon: it sets up the icon and round count, follows
 * ammunition changes and toggles the weapon on a click. Start-up runs InitWeaponButton, which
 * subscribes UpdateAmmo to the stats handler, so later changes arrive without polling. A count of
 * zero or less leads into HideButton, which greys the button out, waits and shrinks it away.
 * ButtonMode gates set-up, ammo updates and clicks alike.
 */
#include "ui/hud/ui_weapon_button_node.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/timers/singleton_timer.h"
#include "player/character/character_customization.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/player_item.h"
#include "ui/hud/hud_links.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_sound.h"

namespace tf {
namespace {

constexpr float kPopScale = 1.35f;
constexpr float kPopTime = 0.3f;
constexpr float kShrinkScale = 0.2f;
constexpr float kShrinkTime = 0.3f;

}  // namespace

void UIWeaponButtonNode::Describe(Type<UIWeaponButtonNode>& type) {
    type.Field("weaponBtn", &UIWeaponButtonNode::weaponBtn).Required();
    type.Field("ammoText", &UIWeaponButtonNode::ammoText);
    type.Field("weaponIcon", &UIWeaponButtonNode::weaponIcon);
    type.Field("ammoIcon", &UIWeaponButtonNode::ammoIcon);
    type.Field("weaponBackImage", &UIWeaponButtonNode::weaponBackImage);
    type.Field("weaponInactiveImage", &UIWeaponButtonNode::weaponInactiveImage);
    type.Field("weaponActiveImage", &UIWeaponButtonNode::weaponActiveImage);
    type.Field("ammoEndedColor", &UIWeaponButtonNode::ammoEndedColor);
    type.Field("ammoEndedDelay", &UIWeaponButtonNode::ammoEndedDelay);
    type.Action("GetTheGun", &UIWeaponButtonNode::GetTheGun);
}

namespace {

PlayerItem* SecondaryItem() {
    return hud_links::SecondaryWeaponItem();
}

}  // namespace

// Needs both the mode switched on and an item to offer, so a caller past this check has a non-null
// SecondaryItem().
bool UIWeaponButtonNode::ButtonMode() const {
    return hud_links::WeaponButtonMode() && SecondaryItem();
}

void UIWeaponButtonNode::OnStart() {
    InitWeaponButton();
}

void UIWeaponButtonNode::InitWeaponButton() {
    if (!ButtonMode()) {
        object().SetActive(false);
        return;
    }
    if (weaponBtn) weaponBtn->object().SetActive(true);
    if (weaponIcon) weaponIcon->sprite = SecondaryItem()->sprite;
    if (PlayerStatsHandler* stats = hud_links::Stats()) {
        // Shows the current count by a direct call before subscribing; a start with 0 rounds
        // therefore begins hiding right away.
        UpdateAmmo(stats->Ammo());
        stats->EventAmmoChange.Add(this, &UIWeaponButtonNode::UpdateAmmo);
    }
}

void UIWeaponButtonNode::UpdateAmmo(int ammo) {
    if (!ButtonMode()) return;
    if (Text* text = ammoText.get()) {
        text->text = std::to_string(ammo);
        Transform& t = text->transform();
        // A pop still running from the previous change would go on writing the scale, so it is
        // stopped before the text jumps to 1.35 and eases back to 1.
        Tweens::Kill(t);
        t.SetLocalScale(glm::vec3(kPopScale));
        TweenOptions pop;
        pop.ease = Ease::OutBack;
        Tween::Scale(t, 1.0f, kPopTime, pop);
    }
    if (ammo <= 0) HideButton(false);
}

void UIWeaponButtonNode::HideButton(bool instant) {
    if (instant) {
        object().SetActive(false);
        return;
    }
    if (UIButton* button = weaponBtn.get()) {
        button->SetInteractable(false);
        button->scaleReference = 1;
    }
    if (ammoText) ammoText->color = ammoEndedColor;
    if (ammoIcon) ammoIcon->color = ammoEndedColor;
    // With the default delay the object goes inactive about 0.9 s after the last round: 0.6 s
    // grey, then 0.3 s shrinking.
    SingletonTimer::AddTimer(
        ammoEndedDelay, Callback(*this, [this] {
            UIButton* button = weaponBtn.get();
            if (!button) return;
            Transform& t = button->transform();
            Tweens::Kill(t);
            Tween::Scale(t, kShrinkScale, kShrinkTime).OnComplete(*this, [this] { object().SetActive(false); });
        }));
}

void UIWeaponButtonNode::GetTheGun() {
    if (!ButtonMode()) return;
    PlayUiSound(AudioPack::AudioPlace::Button_Click, transform().position());
    // The flag flips before the calls below, so the character's look and the event's handlers both
    // get the new state.
    weapon_out = !weapon_out;
    if (weaponBackImage) weaponBackImage->sprite = weapon_out ? weaponActiveImage : weaponInactiveImage;
    if (CharacterCustomization* look = hud_links::Look()) look->UpdateWeapons(weapon_out);
    EventSwitchWeaponButtonPressed.Invoke();
}

}  // namespace tf
