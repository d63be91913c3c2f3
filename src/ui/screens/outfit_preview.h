#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <vector>

namespace tf {

class Canvas;
class CanvasCamera;
class PlayerSkin;
class PlayerWeapon;
class RawImage;
class RectTransform;
class RenderTexture;
class ScrollRect;
class SceneObject;
class SkinnedMeshRenderer;
class Text;
class Transform;
class UIButton;
class UiImage;
class UiSprite;

/// Names an outfit's default weapon, with its picture.
class UIDefaultWeaponCard : public Component {
public:
    static void Describe(Type<UIDefaultWeaponCard>& type);

    Ref<UiImage> weaponImage;
    Ref<Text> weaponName;

    /// With `skin`, the two outfits that carry their weapon under a name of their own show that name.
    void Build(PlayerWeapon& weapon, PlayerSkin* skin);
};

/// The figure that outfit pictures are taken of: dressed in an outfit, its default weapon in hand.
class UIOutfitPreview : public Component {
public:
    static void Describe(Type<UIOutfitPreview>& type);

    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    Ref<Transform> weaponPivot;
    Ref<Transform> weaponPivot_Left;
    Ref<PlayerWeapon> weapon;       // the copies in hand; empty until the first dressing
    Ref<PlayerWeapon> weapon_Left;  // the left hand's, for a pair

    void Build(PlayerSkin& skin);
    /// The object and everything below it draw on `newLayer`.
    static void SetLayerRecursively(SceneObject* obj, int newLayer);

private:
    PlayerWeapon& MakeWeapon(const PlayerWeapon& original, Transform& pivot, float rotationX);
};

/// A picture of a model, drawn again every frame.
class UIOutfitImage : public Component {
public:
    static void Describe(Type<UIOutfitImage>& type);

    Ref<CanvasCamera> canvasCamera;
    Ref<SceneObject> model;
    Ref<RawImage> rawImage;
    float cameraDistance = 1;  // times the distance at which the model fills the picture
    Ref<RenderTexture> renderTexture;

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// One card of the outfit row: a snapshot of the outfit and a face that tells owned, worn and tapped.
class UIOutfitScrollElement : public Component {
public:
    static void Describe(Type<UIOutfitScrollElement>& type);

    Event<PlayerSkin&> OnChoose;
    Ref<UiSprite> availableCardSprite;
    Ref<UiSprite> closedCardSprite;
    Ref<UiSprite> selectedCardSprite;  // its size is also the snapshot's
    Ref<UiSprite> closedSelectedCardSprite;
    Ref<UiSprite> choosenCardSprite;
    Ref<RawImage> skinImage;
    Ref<UiImage> cardImage;
    Ref<UIButton> button;
    Ref<UiImage> choosenImage;
    Ref<RenderTexture> renderTexture;
    bool choosen = false;   // its outfit is the one on display
    bool selected = false;  // its outfit was the worn one at the last marking
    Ref<PlayerSkin> skin;

    void Build(PlayerSkin& skin, UIOutfitPreview& preview, CanvasCamera& canvasCamera, Canvas& canvas,
               float cameraDistance);
    void ResetState();
    /// The card's button.
    void Choose();
};

/// The horizontal row of outfit cards; a tap on one says which outfit to show.
class UIOutfitScroll : public Component {
public:
    static void Describe(Type<UIOutfitScroll>& type);

    Event<PlayerSkin&> OnSkinChoosen;
    Ref<SceneObject> element;  // the card template
    Ref<RectTransform> contentTransform;
    Ref<UIOutfitPreview> outfitPreview;
    Ref<ScrollRect> scroll;
    bool builded = false;
    std::vector<Ref<UIOutfitScrollElement>> elements;

    /// Makes one card per outfit, the first time only.
    void Build(const std::vector<Ref<PlayerSkin>>& skins, CanvasCamera& canvasCamera, Canvas& canvas,
               float cameraDistance);
    void Select(PlayerSkin* skin, PlayerSkin* selectedSkin, bool snap);
    /// Scrolls the row so that `target` sits at the view's reference point.
    void Snap(RectTransform& target);

private:
    void OnElementChosen(PlayerSkin& skin);
};

}  // namespace tf
