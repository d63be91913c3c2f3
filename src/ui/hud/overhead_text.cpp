/*
 * Shows one text at a time above the agent, with an optional icon, and lets a priority decide who
 * may replace it. SetText stores the text, its priority and its remaining time; OnFrame counts
 * that time down, fades and lifts the text near the end, then calls Clear. Clear lowers the
 * priority to -1, which opens the way for less important texts again.
 */
#include "ui/hud/overhead_text.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/scene_object.h"

#include <glm/common.hpp>

namespace tf {

void OverheadText::Describe(Type<OverheadText>& type) {
    type.Field("fadeTime", &OverheadText::fadeTime);
    type.Field("upShiftHeight", &OverheadText::upShiftHeight);
    type.Field("textMesh", &OverheadText::textMesh).Required();
    type.Field("icon", &OverheadText::icon).Required();
}

Transform* OverheadText::TextParent() const {
    return textMesh ? textMesh->transform().parent() : nullptr;
}

void OverheadText::OnStart() {
    // The parent of the text is what rises, so its starting height is kept as the base of the
    // lift.
    if (Transform* parent = TextParent()) textDefaultLocalY = parent->localPosition().y;
}

void OverheadText::SetText(int p, std::string text, Color color, float existTime) {
    SetText(p, std::move(text), color, Ref<Sprite>(), existTime, false);
}

void OverheadText::SetTextWithIcon(int p, std::string text, Color color, Ref<Sprite> iconSprite, float existTime) {
    SetText(p, std::move(text), color, std::move(iconSprite), existTime, true);
}

void OverheadText::SetText(int p, std::string text, Color color, Ref<Sprite> iconSprite, float existTime,
                           bool showIcon) {
    // An equal priority passes, so a caller can refresh its own text, as MoneyFeedback does with
    // each gain.
    if (p < priority) return;
    existTimer = existTime;
    priority = p;
    withIcon = showIcon;
    if (icon) {
        // A text without an icon leaves the old sprite in place and only hides it through alpha.
        if (showIcon) icon->sprite = iconSprite;
        icon->color.a = showIcon ? 1 : 0;
    }
    if (textMesh) {
        textMesh->text = std::move(text);
        textMesh->color = color;
    }
}

void OverheadText::OnFrame() {
    existTimer -= Time::deltaTime();
    if (existTimer < 0) {
        Clear();
        return;
    }
    // Returning here also keeps the division below from meeting a `fadeTime` of 0, because the
    // timer is not negative at this point.
    if (existTimer >= fadeTime) return;
    const float r = existTimer / fadeTime;
    if (textMesh) textMesh->color.a = r;
    if (Transform* parent = TextParent()) {
        glm::vec3 local = parent->localPosition();
        // With the default 0.3 s fade and 0.4 lift, 0.15 s left gives r = 0.5: half alpha and a
        // rise of 0.2.
        local.y = glm::mix(textDefaultLocalY, textDefaultLocalY + upShiftHeight, 1 - r);
        parent->SetLocalPosition(local);
    }
    if (withIcon && icon) icon->color.a = r;
}

void OverheadText::Clear() {
    priority = -1;
    SetAlpha(0, 0);
}

void OverheadText::SetAlpha(float textAlpha, float iconAlpha) {
    if (textMesh) textMesh->color.a = textAlpha;
    if (icon) icon->color.a = iconAlpha;
}

Transform& OverheadText::GetIconTransform() const {
    return icon->transform();
}

void OverheadText::HideForever(bool hide) {
    if (icon) icon->object().SetActive(!hide);
    if (textMesh) textMesh->object().SetActive(!hide);
}

}  // namespace tf
