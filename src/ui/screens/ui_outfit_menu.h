#pragma once

#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "framework/timers/singleton_mono.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Button;
class CanvasCamera;
class ColorSchemeSO;
class PlayerSkin;
class SceneObject;
class Text;
class UIButton;
class UIDefaultWeaponCard;
class UIOutfitPreview;
class UIOutfitScroll;
class UiImage;

/// The title overlay's button that opens the outfit menu behind the screen wipe.
class UIMenuOutfitsButton : public SingletonMono<UIMenuOutfitsButton> {
public:
    static void Describe(Type<UIMenuOutfitsButton>& type);

    Ref<UiImage> redDot;  // a notice dot that stays hidden
    Ref<UIButton> button;
    Ref<PlayerSkin> proposal;  // the outfit the menu opens on; none opens on the worn one

    /// Shows the button, except on a shop level.
    void DisPlay();
    void Hide();
    void ToOutfitsScreen();

protected:
    void OnStart() override;
};

/// The outfit menu: a row of every outfit with a live picture, the outfit on display large, and
/// the ways to wear, buy or unlock it by watching advertisements.
class UIOutfitScreenMenu : public Component {
public:
    static void Describe(Type<UIOutfitScreenMenu>& type);

    static constexpr int kAdsToUnlock = 3;
    static constexpr std::string_view kAdsCountSuffix = "_adsWatchCount";
    /// Whether the outfit is unlocked by advertisements rather than bought.
    static bool IsAdsOutfit(std::string_view skinId);
    /// The advertisements watched to the end for the outfit so far.
    static int AdsWatched(const PlayerSkin& skin);

    Ref<UIDefaultWeaponCard> defaultWeaponCard;
    Ref<UIOutfitPreview> outfitPreview;
    Ref<UIOutfitScroll> outfitScroll;
    Ref<CanvasCamera> canvasCamera;
    Ref<Text> skinNameLabel;
    float cameraDistance = 1;         // the cards' snapshots, times the fitting distance
    float cameraDistancePreview = 1;  // the large picture's
    Ref<SceneObject> selected;
    Ref<SceneObject> selectButton;
    Ref<SceneObject> buyButton;
    Ref<Text> priceTag;
    Ref<SceneObject> animationComingSoon;  // the flying message's template
    glm::vec3 soonShift{0, 120, 0};        // where the message shows, from the point given
    Ref<ColorSchemeSO> scheme;
    Ref<PlayerSkin> choosenSkin;   // on display
    Ref<PlayerSkin> selectedSkin;  // worn
    Ref<SceneObject> obj_adsGet;
    Ref<Button> btn_watchAds;
    Ref<Text> txt_adsNumer;

    void Build(const std::vector<Ref<PlayerSkin>>& skins, PlayerSkin* proposal);
    void Rebuild();
    void OutfitScroll_OnSkinChoosen(PlayerSkin& obj);
    void SelectSkin();
    void BuySkin();
    void AdsBuySkin(int _type);
    void SetFlyingMessage(glm::vec3 position, const std::string& message);
    void SwapScheme();
    void Close();

protected:
    void OnStart() override;

private:
    Routine BuildRoutine(std::vector<Ref<PlayerSkin>> skins);
    void WatchAd();
    void OnAdClosed(bool watched);
    void ReportUnlock(int buyType);
    void RestoreLevelScheme();

    Ref<ColorSchemeSO> levelScheme;  // the level's scheme, put back when the menu closes
    bool adOpen = false;             // one advertisement at a time, so a quick second tap opens no second one
};

}  // namespace tf
