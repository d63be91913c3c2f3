#pragma once

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "flow/services/audio_pack.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace tf {

class AmmoCounterNode;
class CanvasGroup;
class SceneObject;
class Text;
class UICurrencyNode2;
class UIKillText;
class UIWeaponButtonNode;
class UiImage;

/// The in-level HUD: enemies left with a flash at each kill, combo words, the money counter, the
/// hold-to-move hint and the weapon button. All money earned during a level comes in through
/// `AddGold`, which also sums the coins for one report at the level's end.
class UIGameMenu : public Component {
public:
    static void Describe(Type<UIGameMenu>& type);

    Event<> EventSwitchWeaponButtonPressed;  // each press of the weapon button
    Event<int> EventMoneyFlyIn;              // the amount of every gain
    bool hideTutor = false;                  // the player holds the stick; set by the controls

    Ref<CanvasGroup> canvasGroup;  // the whole HUD
    Ref<Text> holdLabel;
    Ref<UiImage> hand;
    Ref<UiImage> loop;
    float fadeAmpl = 0.25f;  // alpha swing of the hint's pulse
    float fadeFreq = 4;      // radians a second of the hint's pulse
    Ref<UIKillText> killsText;
    Ref<UICurrencyNode2> currencyNode;
    Ref<Text> killsAmount;
    Ref<UiImage> killsCheck;
    Ref<UiImage> flash;
    Ref<CanvasGroup> tutorGroup;
    Color holdColorDark{1, 1, 1, 0.75f};
    Ref<SceneObject> enemiesWidget;
    Ref<UIWeaponButtonNode> weaponButton;
    Ref<AmmoCounterNode> weaponCounter;
    std::vector<std::string> killComboWords{"双杀!", "三杀!", "不可阻挡!!!"};
    std::vector<AudioPack::AudioPlace> killComboAudio{
        AudioPack::AudioPlace::VO_DoubleKill, AudioPack::AudioPlace::VO_TripleKill, AudioPack::AudioPlace::VO_Rampage};

    /// Play begins: the HUD fades in and the hint starts.
    void Appear();
    void SetKillAmount(int n);
    /// An enemy died; `amountLeft` are still alive.
    void Kill(int amountLeft);
    /// A quick run of kills; `nMode` is the kills in it minus two.
    void NotifyComboKill(int nMode);
    /// Adds money to the balance at once. Coins ("inlevel_money") are summed for the level's report,
    /// every other place is reported at once.
    void AddGold(int moneyAmount, std::string place);
    /// Reports the coins of this level and starts the sum again.
    void SendGoldAnalyticsEvent();
    void HideEnemiesWidget(bool hide);
    void HideButton(bool instant);
    /// Puts the hint away for the level.
    void DisableTutor(bool instant);

    int analyticsGoldSum() const { return analyticsGold; }
    float tutorAlpha() const { return alpha; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    void OnSwitchWeapon();
    void TutorUpdate(float step);

    float alpha = 0;
    glm::vec2 anchPos0{0};
    float loopAlpha0 = 1;
    bool tutorHidden = false;
    int analyticsGold = 0;
    double loadTime = 0;
    SubscriptionId weaponSubscription{};
};

}  // namespace tf
