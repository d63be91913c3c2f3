/*
 * Shows the remaining ammunition in two ways. `AmmoCounterNode` is driven by events: `Init` picks
 * a row of pips, sizes and colours it, then subscribes `UpdateAmmo`, which compares each new count
 * with `prevAmmo` to decide which pips to animate. `UIBulletsCounterProposal` polls instead,
 * rewriting its sprite, number and colour every second frame. Both get the player's state through
 * `hud_links` and switch their object off at start when the mode or weapon does not suit them.
 */
#include "ui/hud/ammo_counter_node.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/character/character_customization.h"
#include "player/character/player_stats_handler.h"
#include "player/inventory/player_item.h"
#include "ui/hud/hud_links.h"

#include <algorithm>

namespace tf {
namespace {

constexpr float kSpendTime = 0.2f;
constexpr float kSpendScale = 1.5f;
// Longer than `kSpendTime`, so the last pip finishes its puff before the row starts to shrink.
constexpr float kRowGoneDelay = 1.5f;
constexpr float kRowShrink = 0.5f;
constexpr float kRowShrinkTime = 0.35f;
constexpr int kFullMargin = 2;     // rounds short of the maximum that still count as full
constexpr float kLowShare = 0.4f;  // of the maximum, below which the count is low

PlayerItem* SecondaryWeapon() {
    return hud_links::SecondaryWeaponItem();
}

}  // namespace

void AmmoCounterNode::Describe(Type<AmmoCounterNode>& type) {
    type.Field("ammoColor", &AmmoCounterNode::ammoColor);
    type.Field("noammoColor", &AmmoCounterNode::noammoColor);
    type.Field("bulletsPack", &AmmoCounterNode::bulletsPack);
    type.Field("shurikenPack", &AmmoCounterNode::shurikenPack);
    type.Field("bulletImages", &AmmoCounterNode::bulletImages);
    type.Field("shurikenImages", &AmmoCounterNode::shurikenImages);
}

void AmmoCounterNode::OnStart() {
    Init();
}

void AmmoCounterNode::Init() {
    PlayerStatsHandler* stats = hud_links::Stats();
    CharacterCustomization* look = hud_links::Look();
    // On any of these the node hides itself and returns before subscribing, so no ammo event
    // reaches it through this call.
    if (!hud_links::FiniteAmmoMode() || hud_links::WeaponButtonMode() || !hud_links::AttackerWeaponFinite() || !stats ||
        !look) {
        object().SetActive(false);
        return;
    }
    // Comes first because it fills `currentAmmo`, which both `InitAmmo` and `UpdateAmmo` walk
    // through.
    UsePack(hud_links::HoldsThrowable());
    const int max = hud_links::MaxAmmo(look->WeaponItem());
    const int current = stats->Ammo();
    // The larger of the two is used, so a player holding more rounds than the weapon's maximum
    // still gets pips for the surplus, as far as the row reaches.
    InitAmmo(std::max(current, max));
    // Called by hand before subscribing: this sets the first colours without animation and gives
    // `prevAmmo` a real count for the first event to compare with.
    UpdateAmmo(current);
    stats->EventAmmoChange.Add(this, &AmmoCounterNode::UpdateAmmo);
}

void AmmoCounterNode::UsePack(bool throwable) {
    currentPack = throwable ? shurikenPack : bulletsPack;
    currentAmmo = throwable ? shurikenImages : bulletImages;
    // Turns on the chosen row and leaves the other in whatever state it already had.
    if (currentPack) currentPack->SetActive(true);
}

UiImage* AmmoCounterNode::Pip(int j) const {
    const int n = static_cast<int>(currentAmmo.size());
    if (j < 0 || j >= n) return nullptr;
    // With five images, pip 0 is image 4 and pip 4 is image 0. The entry itself may be an empty
    // reference, so callers check for null as well.
    return currentAmmo[static_cast<std::size_t>(n - 1 - j)].get();
}

void AmmoCounterNode::InitAmmo(int max) {
    for (int j = 0; j < static_cast<int>(currentAmmo.size()); ++j)
        if (UiImage* pip = Pip(j)) pip->object().SetActive(j < max);
}

void AmmoCounterNode::UpdateAmmo(int current) {
    const int n = static_cast<int>(currentAmmo.size());
    for (int i = 0; i < n; ++i) {
        UiImage* pip = Pip(i);
        if (!pip) continue;
        // No count has been shown yet, so there is no change to animate.
        if (prevAmmo < 0) {
            pip->color = i < current ? ammoColor : noammoColor;
        } else if (i < prevAmmo && i < current) {
            // Going from 5 rounds to 3, pips 0 to 2 take this branch, pips 3 and 4 puff out below,
            // and pip 5 gets the empty colour.
            pip->color = ammoColor;
        } else if (i < prevAmmo) {
            Transform& t = pip->transform();
            // The fade is bound to the pip and the growth to its transform, so each target is
            // cleared separately before new tweens start.
            Tweens::Kill(*pip);
            Tweens::Kill(t);
            TweenOptions puff;
            puff.ease = Ease::InCirc;
            Tween::To(
                *pip, [pip] { return pip->color.a; }, [pip](float a) { pip->color.a = a; }, 0.0f, kSpendTime, puff)
                .OnComplete(*pip, [this, pip] {
                    // The fade ends at alpha 0, so without this the spent pip would stay invisible
                    // instead of showing as an empty slot.
                    pip->color = noammoColor;
                    pip->transform().SetLocalScale(glm::vec3(1));
                });
            Tween::Scale(t, kSpendScale, kSpendTime, puff);
        } else {
            pip->color = noammoColor;
        }
    }
    // Stored after the loop, which still needs the old count to tell which pips were just spent.
    prevAmmo = current;
    if (current > 0) return;
    TweenOptions shrink;
    shrink.ease = Ease::OutCirc;
    shrink.delay = kRowGoneDelay;
    // The node goes inactive when the shrink completes, about 1.85 seconds after the count reached
    // zero: 1.5 of delay and 0.35 of shrinking.
    if (SceneObject* row = currentPack.get())
        Tween::Scale(row->transform(), kRowShrink, kRowShrinkTime, shrink).OnComplete(*this, [this] {
            object().SetActive(false);
        });
}

void UIBulletsCounterProposal::Describe(Type<UIBulletsCounterProposal>& type) {
    type.Field("bulletsImg", &UIBulletsCounterProposal::bulletsImg);
    type.Field("bulletsAmountText", &UIBulletsCounterProposal::bulletsAmountText);
    type.Field("fullAmmo", &UIBulletsCounterProposal::fullAmmo);
    type.Field("highAmmo", &UIBulletsCounterProposal::highAmmo);
    type.Field("lowAmmo", &UIBulletsCounterProposal::lowAmmo);
}

Color UIBulletsCounterProposal::ColorFor(int ammo, int max) const {
    // Tested first, so it wins for small maxima: 1 round of 2 counts as full. With a maximum of
    // 10, 9 and 10 are full, 4 to 8 are high, and 3 or fewer are low.
    if (max - ammo < kFullMargin) return fullAmmo;
    if (kLowShare * static_cast<float>(max) > static_cast<float>(ammo)) return lowAmmo;
    return highAmmo;
}

void UIBulletsCounterProposal::OnStart() {
    if (!hud_links::FiniteAmmoMode() || !SecondaryWeapon()) {
        object().SetActive(false);
        return;
    }
    // Fills the counter at once, as the first `OnFrame` may fall on an odd frame and do nothing.
    UpdateCounter();
}

void UIBulletsCounterProposal::OnFrame() {
    // Polling every second frame halves the work, and a change shows at most one frame late.
    if (Time::frameCount() % 2 == 0) UpdateCounter();
}

void UIBulletsCounterProposal::UpdateCounter() {
    PlayerItem* weapon = SecondaryWeapon();
    PlayerStatsHandler* stats = hud_links::Stats();
    // When the weapon or the stats are gone, the last sprite and number stay on screen.
    if (!weapon || !stats) return;
    if (bulletsImg) bulletsImg->sprite = weapon->descriptionSprite;
    const int ammo = stats->Ammo();
    if (bulletsAmountText) {
        bulletsAmountText->text = std::to_string(ammo);
        bulletsAmountText->color = ColorFor(ammo, hud_links::MaxAmmo(weapon));
    }
}

}  // namespace tf
