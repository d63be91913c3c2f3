#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "flow/services/tess_wrapper.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace tf {

class BossReward;
class CanvasGroup;
class ItemsCollection;
class PlayerItem;
class SceneObject;
class Text;
class Transform;
class UIButton;
class UICurrencyNode2;
class UIProposalCardShop;
class UiImage;

/// The screen after a contract's boss: it offers its reward, or steps aside when it has none, and
/// always ends in the contract-completed screen.
class UIBossRewardScreen : public Component {
public:
    static constexpr const char* PREF_LastUnlockedForAd = "LastUnlockedForAd";
    static constexpr const char* PREF_LastUnlockedForMoney = "LastUnlockedForMoney";

    /// Entry from the level's end.
    void Appear();

    virtual void Init() = 0;
    virtual void AppearVirtual() = 0;
    virtual bool ShouldAppear() = 0;

    /// Reports an item granted (or, with `loss`, passed over) on a reward screen, with its kind:
    /// `kind`, or else weapon, perk or consumable as the catalogue knows the identifier.
    static void ReportItem(const ItemsCollection* items, const std::string& itemId, TessSourceType source, bool loss,
                           const std::string& kind = "");

protected:
    UIBossRewardScreen() = default;

    void ContinueToNextScreen();
    /// The parts every variant brings in alike: shade, title and the label that asks to choose.
    void PrepareHeader(UiImage* shade, Transform* logo, Transform* label);
    /// Shows the shade with alpha 0 and fades it back to its own alpha.
    void FadeInShade(UiImage& shade);
    /// Shows a part at `from` and scales it to 1 (OutQuad).
    static void PopIn(Transform& part, float from, float duration);
    /// Shows the continue button, fades its text from 0 to 0.8 and then lets it pulse.
    void ShowContinue(UIButton& button, Text* text);
    /// While pulsing: the continue text's alpha follows a cosine.
    void PulseContinueText(Text* text, float freq, float ampl);
    /// A short message to the player at `position` (plus `shift`), turned like the screen.
    void SetFlyingMessage(const SceneObject* messageTemplate, glm::vec3 position, glm::vec3 shift,
                          const std::string& message);

    bool fade = false;
    float fadeTimer = 0;

private:
    float shadeAlpha = -1;  // the shade's alpha as designed, taken on the first appearance
};

/// The boss reward with one card to buy, priced a little under the balance, and one card to
/// unlock by watching an advertisement.
class UIBossRewardScreenA2 : public UIBossRewardScreen {
public:
    static void Describe(Type<UIBossRewardScreenA2>& type);

    Ref<ItemsCollection> rewardItems;
    Ref<BossReward> bossReward;
    Ref<UIProposalCardShop> cardWithMoneyCost;
    Ref<UIProposalCardShop> cardWithAdCost;
    Ref<UICurrencyNode2> currencyNode;
    Ref<Transform> logoTransform;
    Ref<Transform> chooseRewardLabel;
    Ref<UiImage> shade;
    Ref<Text> moneyText;
    Ref<CanvasGroup> contentGroup;
    std::vector<Ref<Text>> unlockedText;  // one label for each unlock
    Ref<SceneObject> animationComingSoon;
    glm::vec3 soonShift{0, 160, 0};
    Ref<UIButton> continueButton;
    Ref<Text> continueButtonText;
    float fadeFreq = 4;  // radians a second
    float fadeAmpl = 0.3f;

    void Init() override;
    void AppearVirtual() override;
    bool ShouldAppear() override;

    void OnClickMoney();
    void OnClickAd();
    void Continue();

    int Price() const { return price; }
    PlayerItem* MoneyItem() const;
    PlayerItem* AdItem() const;

protected:
    void OnFrame() override;

private:
    void SetToDefault();
    bool CanBuyItem() const;
    void ConstructMessage(const std::string& itemid, TessSourceType source, bool loss);
    void Unlock(UIProposalCardShop& card);
    Routine AppearRoutine();

    Ref<PlayerItem> moneyItem;
    Ref<PlayerItem> adItem;
    int nUnlocked = 0;
    int price = 25;
    bool itemBought = false;
    bool itemBoughtForAd = false;
    bool leaving = false;
};

/// The same reward screen as A2, kept as a variant of its own.
class UIBossRewardScreenB1 : public UIBossRewardScreenA2 {
public:
    static void Describe(Type<UIBossRewardScreenB1>& type);
};

/// The same reward screen as A2; its advertisement card takes its own channel placement.
class UIBossRewardScreenDefault : public UIBossRewardScreenA2 {
public:
    static void Describe(Type<UIBossRewardScreenDefault>& type);
};

}  // namespace tf
