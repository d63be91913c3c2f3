/*
 * Draws health and armour as fills over one backing, each followed by a trailing twin.
 * UpdateHealth writes the two lead fills; OnLateFrame then moves the trails toward them and places
 * the backing and fills again to follow the parent and the camera. Sizes and offsets come from
 * `barBack` as OnCreate found it. Fading works apart from this, through tweens on alpha, and
 * `faded` decides whether FadeHealth or AppearHealth has anything to do.
 */
#include "ui/hud/health_bar_ui.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "ui/hud/hud_links.h"

#include <glm/common.hpp>

namespace tf {
namespace {

constexpr float kFadeTime = 0.3f;
constexpr float kTrailFollow = 0.1f;  // share of the gap a trailing bar closes each frame
constexpr float kTrailDrain = 0.2f;   // fill a second that a trailing bar loses

}  // namespace

void HealthBarUI::FillBar::Describe(Type<FillBar>& type) {
    type.Field("bar", &FillBar::bar).Required();
}

void HealthBarUI::Describe(Type<HealthBarUI>& type) {
    type.Field("barBack", &HealthBarUI::barBack).Required();
    type.Field("bars", &HealthBarUI::bars);
}

// The backing's scale and offset also serve as the full size and resting place of the fills.
// Without `barBack` they keep their defaults, scale 1 and offset 0.
void HealthBarUI::OnCreate() {
    if (barBack) {
        barSc0 = barBack->transform().localScale();
        barLocPos0 = barBack->transform().localPosition();
    }
    for (FillBar& fill : bars) {
        if (!fill.bar) continue;
        Material& own = fill.bar->material();  // a copy for this bar alone
        Color c = own.color();
        c.a = 1;
        own.SetColor(c);
    }
}

void HealthBarUI::SetFill(FillBar& bar, float f) {
    bar.fill = f;
    if (!bar.bar) return;
    bar.bar->material().SetFloat("_Fill", f);
    bar.bar->transform().SetLocalScale({barSc0.x * f, barSc0.y, barSc0.z});
}

void HealthBarUI::UpdateHealth(float h, float a) {
    // `bars` is a described field, so its length can differ from four, while the indices used here
    // and in OnLateFrame reach 3.
    if (bars.size() < 4) return;
    SetFill(bars[kHealth], h);
    SetFill(bars[kArmor], a);
}

void HealthBarUI::OnLateFrame() {
    if (bars.size() >= 4) {
        for (int main : {kHealth, kArmor}) {
            FillBar& lead = bars[static_cast<std::size_t>(main)];
            FillBar& trail = bars[static_cast<std::size_t>(main + 1)];
            const float x = glm::mix(trail.fill, lead.fill, kTrailFollow);
            // With the lead at 0.5 and the trail at 1, the mix gives 0.95 and a frame of 0.02 s
            // drains it to 0.946. A mix below the lead means the lead has risen, so the trail
            // jumps to it.
            SetFill(trail, x < lead.fill ? lead.fill : x - kTrailDrain * Time::deltaTime());
        }
    }
    if (barBack) Place(*barBack, 1);
    for (FillBar& fill : bars)
        if (fill.bar) Place(*fill.bar, fill.fill);
}

void HealthBarUI::Place(SpriteRenderer& renderer, float f) {
    Transform& t = renderer.transform();
    Transform* parent = t.parent();
    if (!parent) return;
    t.SetRotation(hud_links::CameraArmRotation());
    glm::vec3 offset = barLocPos0;
    // The shift makes up for the scale lost in SetFill: at fill 0.75 and a full x scale of 2 it is
    // 0.5, before the parent's scale is applied. The backing passes 1 and does not shift.
    offset.x -= (1 - f) * barSc0.x;
    t.SetPosition(parent->position() + offset * parent->lossyScale());
}

void HealthBarUI::SetAlpha(float alpha) {
    if (barBack) barBack->color.a = alpha;
    for (FillBar& fill : bars)
        if (fill.bar) {
            Material& m = fill.bar->material();
            Color c = m.color();
            c.a = alpha;
            m.SetColor(c);
        }
}

void HealthBarUI::FadeHealth() {
    if (faded) return;
    faded = true;
    if (barBack) {
        SpriteRenderer* back = barBack.get();
        Tween::To(
            *back, [back] { return back->color.a; }, [back](float a) { back->color.a = a; }, 0.0f, kFadeTime);
    }
    for (FillBar& fill : bars) {
        if (!fill.bar) continue;
        Material* m = &fill.bar->material();
        SpriteRenderer* owner = fill.bar.get();
        // The tween changes the material but is owned by the renderer, because AppearHealth kills
        // fades by renderer.
        Tween::To(
            *owner, [m] { return m->color().a; },
            [m](float a) {
                Color c = m->color();
                c.a = a;
                m->SetColor(c);
            },
            0.0f, kFadeTime);
    }
}

void HealthBarUI::AppearHealth() {
    if (!faded) return;
    faded = false;
    // Running fades have to end before alpha goes back to 1, or they would go on lowering it.
    if (barBack) Tweens::Kill(*barBack);
    for (FillBar& fill : bars)
        if (fill.bar) Tweens::Kill(*fill.bar);
    SetAlpha(1);
}

void HealthBarUI::HideForever(bool hide) {
    object().SetActive(!hide);
}

}  // namespace tf
