#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tf {

class PlayerSkin;
class RectTransform;
class SceneObject;
class Text;
class Transform;
class UICurrencyNode2;
class UIDefaultWeaponCard;
class UIOutfitPreview;

/// The popup after a contract's boss that offers one affordable outfit for money, with a no-thanks
/// button that comes after a few seconds.
class UIOutfitScreen : public Component {
public:
    static void Describe(Type<UIOutfitScreen>& type);

    static constexpr float kNoThanksDelay = 3;  // seconds

    Event<bool> OnClose;  // true when the outfit was bought
    Ref<UIDefaultWeaponCard> defaultWeaponCard;
    Ref<UIOutfitPreview> outfitPreview;
    Ref<UICurrencyNode2> currencyNode;
    Ref<Text> priceTag;
    Ref<SceneObject> noThanksText;
    Ref<Transform> topPanel;
    Ref<Transform> buyButton;
    Ref<Transform> defaultWeapon;
    Ref<Transform> skinPanel;
    Ref<Transform> glowEffect;
    Ref<PlayerSkin> skin;

    void Build(PlayerSkin& skin);
    void Buy();
    void NoThanks();
    void Close(bool result);
    void AppearSequence();

private:
    bool closed = false;  // one close per offer, however fast the buttons are pressed
};

}  // namespace tf
