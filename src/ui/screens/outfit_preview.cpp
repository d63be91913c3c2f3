/*
 * Dresses a figure in an outfit with its default weapon and renders it to textures, once per card
 * of a scrolling row, or every frame for a single model. UIOutfitScroll::Build passes one shared
 * preview and camera from card to card; each card dresses the figure, aims the camera and renders
 * into a texture of its own before the next card redresses it. A tap travels from Choose through
 * OnChoose to OnElementChosen, which tells outside handlers first and then re-marks the row
 * through Select. Ownership and the worn outfit are asked of OutfitsManager at every marking.
 */
#include "ui/screens/outfit_preview.h"

#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/log.h"
#include "engine/core/type.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "player/character/camera_controller.h"
#include "player/character/outfits.h"
#include "player/character/skin_utils.h"
#include "player/inventory/player_weapon.h"
#include "player/weapons/weapon_skin.h"
#include "ui/hud/ui_button.h"

#include <glm/gtx/string_cast.hpp>

namespace tf {
namespace {

constexpr float kLeftHandAngle = -40;
constexpr int kDepthBits = 32;

OutfitsManager* Outfits() {
    return OutfitsManager::instance().get();
}

/// A picture of `size` interface units drawn sharp on this screen.
RenderTexture& MakeTexture(glm::vec2 size, const Canvas& canvas, Object& owner) {
    // The factor turns interface units into pixels: 200 by 300 at 1.5 gives 300 by 450. The lower
    // bound of 1 keeps a zero-sized rectangle from asking for an empty texture.
    const float scale = canvas.scaleFactor();
    const int width = std::max(1, static_cast<int>(size.x * scale));
    const int height = std::max(1, static_cast<int>(size.y * scale));
    return RenderTexture::Create(width, height, kDepthBits, QualitySettings::antiAliasing(), &owner);
}

// Climbs from the component's own object and returns the root of the nearest canvas, or null if
// there is none.
Canvas* CanvasAbove(const Component& component) {
    for (Transform* at = &component.transform(); at; at = at->parent())
        if (Canvas* canvas = at->object().Get<Canvas>()) return &canvas->rootCanvas();
    return nullptr;
}

}  // namespace

void UIDefaultWeaponCard::Describe(Type<UIDefaultWeaponCard>& type) {
    type.Field("weaponImage", &UIDefaultWeaponCard::weaponImage).Required();
    type.Field("weaponName", &UIDefaultWeaponCard::weaponName).Required();
}

void UIDefaultWeaponCard::Build(PlayerWeapon& weapon, PlayerSkin* skin) {
    weaponImage->sprite = weapon.sprite;
    weaponName->text = weapon.itemName;
    // Without a skin the card keeps the weapon's own picture and name set above.
    if (!skin) return;
    const std::string id = skin->skinId();
    if (id == "outfit_m_altair") {
        weaponImage->sprite = weapon.legacySprite;
        weaponName->text = "袖剑";
    } else if (id == "outfit_m_ninja4") {
        weaponImage->sprite = weapon.sprite;
        weaponName->text = "铁爪";
    }
}

void UIOutfitPreview::Describe(Type<UIOutfitPreview>& type) {
    type.Field("skinnedMeshRenderer", &UIOutfitPreview::skinnedMeshRenderer).Required();
    type.Field("weaponPivot", &UIOutfitPreview::weaponPivot);
    type.Field("weaponPivot_Left", &UIOutfitPreview::weaponPivot_Left);
}

// Redresses the figure in place and can be called again for each outfit. The previous weapons go
// before the new ones are considered, so an outfit without a default weapon leaves both hands
// empty.
void UIOutfitPreview::Build(PlayerSkin& skin) {
    if (const SkinnedMeshRenderer* body = skin.object().GetInChildren<SkinnedMeshRenderer>(true))
        SkinUtils::SetSkinMesh(*body, *skinnedMeshRenderer, true);
    for (Ref<PlayerWeapon>* held : {&weapon, &weapon_Left}) {
        if (*held) {
            (*held)->object().SetActive(false);
            // The copy is already inactive here, which keeps the old weapon out of a picture
            // rendered right after, even if the object itself goes later.
            SceneObject::Destroy((*held)->object());
        }
        *held = Ref<PlayerWeapon>();
    }
    if (!weaponPivot || !skin.defaultWeapon) return;
    PlayerWeapon& right = MakeWeapon(*skin.defaultWeapon, *weaponPivot, 0);
    weapon = Ref<PlayerWeapon>(&right);
    // The weapon's skin component decides whether it is a pair; a second copy then goes to the
    // left pivot, turned by -40, provided that pivot is set.
    const WeaponSkinX* look = right.object().Get<WeaponSkinX>();
    if (look && look->GetBodyPart() == BodyPart::HandLAndR && weaponPivot_Left)
        weapon_Left = Ref<PlayerWeapon>(&MakeWeapon(*skin.defaultWeapon, *weaponPivot_Left, kLeftHandAngle));
}

PlayerWeapon& UIOutfitPreview::MakeWeapon(const PlayerWeapon& original, Transform& pivot, float rotationX) {
    SceneObject& copy = SceneObject::Instantiate(original.object(), &pivot);
    if (WeaponSkinX* look = copy.Get<WeaponSkinX>()) look->SetToRoot(pivot, rotationX);
    // The copy's renderers hold their own material lists already; only the layer has to follow the
    // model, so that the preview camera sees the weapon with the figure.
    SetLayerRecursively(&copy, object().layer());
    return *copy.Get<PlayerWeapon>();
}

void UIOutfitPreview::SetLayerRecursively(SceneObject* obj, int newLayer) {
    if (!obj) return;
    obj->SetLayer(newLayer);
    for (Transform* child : obj->transform().children()) SetLayerRecursively(&child->object(), newLayer);
}

void UIOutfitImage::Describe(Type<UIOutfitImage>& type) {
    type.Field("canvasCamera", &UIOutfitImage::canvasCamera);
    type.Field("model", &UIOutfitImage::model);
    type.Field("rawImage", &UIOutfitImage::rawImage).Required();
    type.Field("cameraDistance", &UIOutfitImage::cameraDistance);
}

// Returning early leaves `renderTexture` empty, which also keeps OnFrame from rendering.
void UIOutfitImage::OnStart() {
    if (!canvasCamera || !model) return;
    RawImage& image = *rawImage;
    Canvas* canvas = CanvasAbove(image);
    const glm::vec2 size = image.rectTransform().rect().size;
    // Without a canvas above there is no scale factor, so the rectangle's size is taken as pixels
    // directly.
    RenderTexture& texture = canvas ? MakeTexture(size, *canvas, *this)
                                    : RenderTexture::Create(static_cast<int>(size.x), static_cast<int>(size.y),
                                                            kDepthBits, QualitySettings::antiAliasing(), this);
    renderTexture = Ref<RenderTexture>(&texture);
    if (SkinnedMeshRenderer* body = model->GetInChildren<SkinnedMeshRenderer>(true))
        canvasCamera->PlaceCamera(body->object(), glm::vec3(0), cameraDistance);
    canvasCamera->RenderToTexture(texture);
    image.texture = Ref<Texture>(&texture);
}

void UIOutfitImage::OnFrame() {
    if (renderTexture && canvasCamera) canvasCamera->RenderToTexture(*renderTexture);
}

void UIOutfitScrollElement::Describe(Type<UIOutfitScrollElement>& type) {
    type.Field("availableCardSprite", &UIOutfitScrollElement::availableCardSprite).Required();
    type.Field("closedCardSprite", &UIOutfitScrollElement::closedCardSprite).Required();
    type.Field("selectedCardSprite", &UIOutfitScrollElement::selectedCardSprite).Required();
    type.Field("closedSelectedCardSprite", &UIOutfitScrollElement::closedSelectedCardSprite).Required();
    type.Field("choosenCardSprite", &UIOutfitScrollElement::choosenCardSprite).Required();
    type.Field("skinImage", &UIOutfitScrollElement::skinImage).Required();
    type.Field("cardImage", &UIOutfitScrollElement::cardImage).Required();
    type.Field("button", &UIOutfitScrollElement::button);
    type.Field("choosenImage", &UIOutfitScrollElement::choosenImage).Required();
    type.Action("Choose", &UIOutfitScrollElement::Choose);
}

// The figure must be dressed and the camera aimed before the single render: the texture is a
// still, which later changes to the shared preview do not reach.
void UIOutfitScrollElement::Build(PlayerSkin& outfit, UIOutfitPreview& preview, CanvasCamera& canvasCamera,
                                  Canvas& canvas, float cameraDistance) {
    skin = Ref<PlayerSkin>(&outfit);
    preview.Build(outfit);
    RenderTexture& texture = MakeTexture(selectedCardSprite->unitSize(), canvas, *this);
    renderTexture = Ref<RenderTexture>(&texture);
    const float scale = canvas.scaleFactor();
    // The offset grows with the canvas scale: at a factor of 2 it is (-0.12, 1, 0).
    const glm::vec3 offset = (0.5f * glm::vec3(0, 1, 0) - 0.06f * glm::vec3(1, 0, 0)) * scale;
    canvasCamera.PlaceCamera(preview.skinnedMeshRenderer->object(), offset, cameraDistance);
    if (Camera* camera = canvasCamera.camera.get())
        Log::Info("position{}", glm::to_string(camera->transform().position()));
    canvasCamera.RenderToTexture(texture);
    skinImage->texture = Ref<Texture>(&texture);
}

// The worn outfit wins over the tapped one, and ownership picks the open or closed face for the
// rest: tapped but not owned shows `closedSelectedCardSprite`. Without an OutfitsManager nothing
// counts as worn or owned.
void UIOutfitScrollElement::ResetState() {
    OutfitsManager* outfits = Outfits();
    PlayerSkin* worn = outfits ? outfits->GetSelectedSkin() : nullptr;
    const bool owned = outfits && skin && outfits->IsSkinAvailable(*skin);
    const bool isWorn = worn && worn == skin.get();
    if (isWorn)
        cardImage->sprite = selectedCardSprite;
    else if (choosen)
        cardImage->sprite = owned ? choosenCardSprite : closedSelectedCardSprite;
    else
        cardImage->sprite = owned ? availableCardSprite : closedCardSprite;
    choosenImage->object().SetActive(isWorn);
}

// Handlers run before the flag is set. In a row, Select has by then set it already and redrawn the
// face; this method itself redraws nothing.
void UIOutfitScrollElement::Choose() {
    if (!skin) return;
    OnChoose.Invoke(*skin);
    choosen = true;
}

void UIOutfitScroll::Describe(Type<UIOutfitScroll>& type) {
    type.Field("element", &UIOutfitScroll::element).Required();
    type.Field("contentTransform", &UIOutfitScroll::contentTransform).Required();
    type.Field("outfitPreview", &UIOutfitScroll::outfitPreview);
    type.Field("scroll", &UIOutfitScroll::scroll).Required();
}

void UIOutfitScroll::Build(const std::vector<Ref<PlayerSkin>>& skins, CanvasCamera& canvasCamera, Canvas& canvas,
                           float cameraDistance) {
    // The flag is set only once a preview exists, so a call without one can be repeated later.
    // After a real build further calls change nothing, even with other skins.
    if (builded || !outfitPreview) return;
    builded = true;
    for (const Ref<PlayerSkin>& skin : skins) {
        if (!skin) continue;
        SceneObject& made = SceneObject::Instantiate(*element, contentTransform.get());
        made.transform().SetLocalScale(glm::vec3(1));
        UIOutfitScrollElement& card = *made.Get<UIOutfitScrollElement>();
        elements.emplace_back(&card);
        card.Build(*skin, *outfitPreview, canvasCamera, canvas, cameraDistance);
        card.OnChoose.Add(this, &UIOutfitScroll::OnElementChosen);
        card.ResetState();
    }
}

// Handlers come first, so a change of the worn outfit made by them already shows when Select
// re-marks the cards. The row stays where it is.
void UIOutfitScroll::OnElementChosen(PlayerSkin& skin) {
    OnSkinChoosen.Invoke(skin);
    Select(&skin, &skin, false);
}

// Marks cards by comparing outfit pointers. `selectedSkin` only fills the `selected` flag; the
// worn look comes from ResetState's own query of the manager.
void UIOutfitScroll::Select(PlayerSkin* skin, PlayerSkin* selectedSkin, bool snap) {
    for (const Ref<UIOutfitScrollElement>& card : elements) {
        if (!card) continue;
        card->selected = card->skin.get() == selectedSkin;
        card->choosen = card->skin.get() == skin;
        card->ResetState();
    }
    if (!snap) return;
    for (const Ref<UIOutfitScrollElement>& card : elements)
        if (card && card->skin.get() == skin) Snap(static_cast<RectTransform&>(card->transform()));
}

void UIOutfitScroll::Snap(RectTransform& target) {
    // Brings the layout up to date first, as cards just made could otherwise report old positions.
    Canvas::ForceUpdateCanvases();
    Transform& view = scroll->transform();
    RectTransform& content = *contentTransform;
    const glm::vec3 contentLocal = view.InverseTransformPoint(content.position());
    const glm::vec3 cardLocal = view.InverseTransformPoint(target.position());
    // Both points move together when the row scrolls, so their difference does not depend on the
    // current scroll: content at -100 and card at 200 give -300, and so do 0 and 300.
    content.SetAnchoredPosition(glm::vec2(contentLocal) - glm::vec2(cardLocal));
}

}  // namespace tf
