#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tf {

class Text;
class UIButton;
class UiImage;
class UiSprite;

/// The HUD button that swaps the weapon in hand for the one found in the level, with the rounds it
/// has left; it shrinks away once they run out.
class UIWeaponButtonNode : public Component {
public:
    static void Describe(Type<UIWeaponButtonNode>& type);

    Event<> EventSwitchWeaponButtonPressed;
    bool weapon_out = false;  // the found weapon is in hand
    Ref<UIButton> weaponBtn;
    Ref<Text> ammoText;
    Ref<UiImage> weaponIcon;
    Ref<UiImage> ammoIcon;
    Ref<UiImage> weaponBackImage;
    Ref<UiSprite> weaponInactiveImage;
    Ref<UiSprite> weaponActiveImage;
    Color ammoEndedColor{0.55f, 0.55f, 0.6f, 1};
    float ammoEndedDelay = 0.6f;  // seconds greyed out before it shrinks away

    void InitWeaponButton();
    void UpdateAmmo(int ammo);
    void HideButton(bool instant);
    /// The button's click.
    void GetTheGun();

protected:
    void OnStart() override;

private:
    bool ButtonMode() const;
};

}  // namespace tf
