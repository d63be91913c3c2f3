#pragma once

#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <array>
#include <vector>

namespace tf {

class Material;
class PlayerStatsHandler;

/// Tints the agent's body: its health (a pulse when low), the ice and poison statuses, and a white
/// flash on every direct hit.
class PlayerColorChanger : public Component {
public:
    static void Describe(Type<PlayerColorChanger>& type);

    enum class PlayerSideColorType { Default = 0, Freezed = 1, Poisoned = 2 };

    static constexpr float pulseAverage = 0.5f;
    static constexpr float pulseAmplitude = 0.25f;
    static constexpr float pulseFrequency = 1.5f;

    void ChangeSideColor(PlayerSideColorType type, float power);
    /// The tint now, with `pulsePercentage` between the two ends of the low-health pulse.
    Color GetPlayerColor(float pulsePercentage);

    Ref<Material> healthMaterial;
    std::vector<Color> healthColors;  // [0] health above 3 up to 6; [1], [2] the low-health pulse
    std::vector<Color> typeColors;    // [1] ice, [2] poison
    std::array<float, 3> powerByType{1, 1, 1};
    PlayerSideColorType colorType = PlayerSideColorType::Default;
    float pulseTimer = 0;
    bool pulsatingBlocked = false;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Redraw();
    void Flash();
    void SetColor(Color color);

    Ref<PlayerStatsHandler> statsHandler;
};

}  // namespace tf
