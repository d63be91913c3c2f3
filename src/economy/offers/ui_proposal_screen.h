#pragma once

#include "economy/offers/shop_pool.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "framework/timers/singleton_timer.h"

#include <string>
#include <vector>

namespace tf {

class Button;
class CanvasGroup;
class PlayerItem;
class RectTransform;
class Text;
class UIProposalCardShop;
class UIShopWidget;

/// The offer screen between levels: three cards to take for money or, in shops, for watched
/// advertisements. Taken cards fly into the agent's portrait and their items go to the inventory;
/// on closing it reports what was offered and taken.
class UIProposalScreen : public Component {
public:
    static void Describe(Type<UIProposalScreen>& type);

    struct ItemAqusitionInfo {
        PlayerItem* item = nullptr;
        bool isRewarded = false;
    };

    static constexpr float kFlightTime = 0.375f;

    /// The player leaves the screen.
    Event<> OnClose;

    Ref<UIShopWidget> shopWidget;
    Ref<Button> continueButton;
    Ref<Text> continueButtonText;
    Ref<RectTransform> playerRectTransform;  // the agent's portrait, where taken cards fly
    float fadeFreq = 4;                      // radians a second of the continue text's pulse
    float fadeAmpl = 0.3f;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> btn_moreGame;

    void Appear(const ShopPool& pool, bool hasRewarded, const std::string& place, bool isForMoney);
    void OnCloseButton();
    void Close();
    /// The alternative flight that grants on landing; nothing uses it.
    void TolvaneCardAquire(PlayerItem* item, UIProposalCardShop* card);

    const std::vector<ItemAqusitionInfo>& acquired() const { return itemsAquired; }
    /// The "shop_closed" report's record, as sent.
    std::string ItemInfoJson();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    /// A taken item on its way into the inventory: granted when its card lands, or at once when
    /// the player leaves first.
    struct PendingGrant {
        int id = 0;
        PlayerItem* item = nullptr;
        SingletonTimer::Handle timer;
    };

    void ShopWidget_OnItemAquired(PlayerItem* item, UIProposalCardShop* card, bool ad);
    void ItemAquired(PlayerItem* item, UIProposalCardShop* card);
    void DefaultCardAquire(PlayerItem* item, UIProposalCardShop* card);
    void Grant(PlayerItem* item);
    void GrantPending();
    void DropPending(int id);
    void ScheduleContinue();
    void ShowContinue();
    void OnFlyIn();
    void SendItemInfoEvent();
    bool AnyCardCanBeTaken() const;

    bool hasRewarded = false;
    bool continueShowed = false;
    bool fade = false;
    bool closing = false;
    float fadeTimer = 0;
    std::string place;
    ShopPool pool;
    std::vector<ItemAqusitionInfo> itemsAquired;
    std::vector<PendingGrant> pending;
    int grantCount = 0;
};

}  // namespace tf
