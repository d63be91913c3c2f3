#include "player/perks/player_color_changer.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "player/character/player_stats_handler.h"

#include <cmath>
#include <numbers>

namespace tf {
namespace {
constexpr float kLowHealth = 3;
constexpr float kHurtHealth = 6;
constexpr float kFlashDelay = 0.05f;  // seconds of white before the tint returns
constexpr float kFlashFade = 0.2f;    // seconds

Color At(const std::vector<Color>& colors, std::size_t index) {
    return index < colors.size() ? colors[index] : Color(1, 1, 1, 0);
}
}  // namespace

void PlayerColorChanger::Describe(Type<PlayerColorChanger>& type) {
    type.Field("healthMaterial", &PlayerColorChanger::healthMaterial);
    type.Field("healthColors", &PlayerColorChanger::healthColors);
    type.Field("typeColors", &PlayerColorChanger::typeColors);
}

void PlayerColorChanger::OnCreate() {
    statsHandler = Get<PlayerStatsHandler>();
    SetColor(Color(0, 0, 0, 0));
    if (PlayerStatsHandler* stats = statsHandler.get()) {
        stats->EventDamage.Add(*this, [this](bool direct) {
            if (direct) Flash();
        });
        stats->EventDeath.Add(*this, [this] { Flash(); });
        stats->EventHealthChange.Add(*this, [this] { Redraw(); });
    }
}

void PlayerColorChanger::SetColor(Color color) {
    if (Material* material = healthMaterial.get()) material->SetColor(color);
}

void PlayerColorChanger::ChangeSideColor(PlayerSideColorType type, float power) {
    colorType = type;
    powerByType[static_cast<std::size_t>(type)] = power;
    Redraw();
}

Color PlayerColorChanger::GetPlayerColor(float pulsePercentage) {
    const float health = statsHandler ? statsHandler->health : 0;
    powerByType[static_cast<std::size_t>(PlayerSideColorType::Default)] = health;
    if (colorType != PlayerSideColorType::Default) {
        const std::size_t index = static_cast<std::size_t>(colorType);
        Color tint = At(typeColors, index);
        tint.a *= powerByType[index];
        return tint;
    }
    if (health > kHurtHealth) return Color(1, 1, 1, 0);
    if (health > kLowHealth) return At(healthColors, 0);
    return Lerp(At(healthColors, 1), At(healthColors, 2), pulsePercentage);
}

void PlayerColorChanger::Redraw() {
    SetColor(GetPlayerColor(0));
}

void PlayerColorChanger::OnFrame() {
    if (!statsHandler || statsHandler->health >= kLowHealth || colorType != PlayerSideColorType::Default ||
        pulsatingBlocked)
        return;
    pulseTimer += Time::deltaTime();
    const float f = pulseTimer - std::floor(pulseTimer);
    const float pulse = pulseAverage + pulseAmplitude * std::cos(pulseFrequency * std::numbers::pi_v<float> * f);
    SetColor(GetPlayerColor(pulse));
}

void PlayerColorChanger::Flash() {
    Material* material = healthMaterial.get();
    if (!material) return;
    const Color settle = GetPlayerColor(0);
    Tweens::Kill(*material, true);
    material->SetColor(Color(1, 1, 1, 1));
    pulsatingBlocked = true;
    TweenOptions options;
    options.delay = kFlashDelay;
    Tween::To(
        *material, [material] { return material->color(); }, [material](Color c) { material->SetColor(c); }, settle,
        kFlashFade, options)
        .OnComplete(*this, [this] { pulsatingBlocked = false; });
}

}  // namespace tf
