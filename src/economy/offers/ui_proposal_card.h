#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "player/inventory/player_item.h"
#include "ui/hud/ui_button.h"

#include <glm/vec3.hpp>

#include <string>

namespace tf {

class Button;
class CanvasGroup;
class PlayerItem;
class RectTransform;
class SceneObject;
class Text;
class UIButton;
class UICurrencyNode2;
class UiImage;
class UiSprite;

/// The picture, titles and description of an item card, shared by every card that shows an item.
class UIProposalCardBase : public Component {
public:
    static void Describe(Type<UIProposalCardBase>& type);

    /// A description: its root shown or hidden, a label and an optional small picture.
    struct DescriptionLayout {
        static void Describe(Type<DescriptionLayout>& type);

        Ref<SceneObject> root;
        Ref<Text> label;
        Ref<UiImage> spriteImage;
    };

    Ref<UiImage> cardImage;
    Ref<UiImage> itemImage;
    Ref<Text> nameField;
    Ref<Text> subtitleField;
    Ref<UIButton> button;          // the main button
    Ref<UIButton> rewardedButton;  // the advertisement button
    DescriptionLayout textOnlyDescription;
    DescriptionLayout itemDesctiption;
    Ref<CanvasGroup> canvasGroup;

    UIButton* GetButton() const { return button.get(); }
    UIButton* GetRewardedButton() const { return rewardedButton.get(); }

    void BuildImages(UiSprite* cardSprite, UiSprite* itemSprite);
    void BuildTitleText(const std::string& nameText, const std::string& subtitleText);
    void BuildDescription(const std::string& description);
    void BuildDescriptionWithImage(const std::string& description, UiSprite* descriptionImg);
    void DisableDescription();
    /// The label of the description on show: the one with a picture when its root is active.
    Text* GetDescriptionText() const;

protected:
    UIProposalCardBase() = default;
};

/// A card that shows one catalogue item, or an empty card when it has none.
class UIProposalCardItem : public UIProposalCardBase {
public:
    static void Describe(Type<UIProposalCardItem>& type);

    Ref<UiSprite> legacyCard;       // background of the legacy look
    Ref<UiSprite> emptySpritePull;  // background of an empty card

    PlayerItem* Item() const { return item.get(); }

    /// Shows `item` (none: an empty card); a non-empty `overrideText` replaces its description.
    void Build(PlayerItem* item, bool legacy, const std::string& overrideText);
    void BuildEmpty();
    /// Both buttons pulse by themselves, or stop.
    void SetupAutoscale(bool needAutoscale);
    void SetInteractable(bool interactable);

protected:
    UIProposalCardItem() = default;

    Ref<PlayerItem> item;
};

/// An offer card: taken for money (its price may be 0) or for a watched advertisement. The boss
/// reward screens use it for their money and advertisement cards too.
class UIProposalCardShop : public UIProposalCardItem {
public:
    static void Describe(Type<UIProposalCardShop>& type);

    static constexpr const char* kNoMoney = "钞票不足!";
    static constexpr const char* kAdNotReady = "技能未准备好";

    Ref<UIButton> moneyButton;
    Ref<Text> moneyButtonText;
    Ref<SceneObject> animationComingSoon;  // the flying message's template
    glm::vec3 soonShift{0, 160, 0};        // the flying message's offset from its point
    Ref<Button> btn_mask;                  // over an advertisement button that is not ready
    bool inPool = false;
    bool rewardOnly = false;  // taken by watching an advertisement
    bool moneyOnly = false;
    std::string adsName;  // the channel placement
    Ref<UICurrencyNode2> currencyNode;
    int autoScaleOffset = 0;

    /// A card was taken; the flag tells that an advertisement paid for it.
    Event<UIProposalCardShop*, bool> OnCardClicked;

    RectTransform* Rect() const { return rect.get(); }

    void Build(PlayerItem* item, bool legacy, bool inPool, UICurrencyNode2* currencyNode);
    /// Shows the amount drawn for a taken money item.
    void Rebuild(PlayerItem* item);
    void SetRewarded(int n, bool rewarded);
    void SetMoneyOnly();
    void SetupCardAutoscale(float offset, float autoscaleTime);
    void OnClick();
    void WatchAd();
    void SetFlyingMessage(glm::vec3 position, const std::string& message);
    void Appear(float delay);
    void Disappear(float time, float delay);

protected:
    void OnCreate() override;

private:
    Ref<RectTransform> rect;
    bool adPending = false;  // an advertisement this card opened has not answered yet
    bool taken = false;      // paid for since the last build
};

}  // namespace tf
