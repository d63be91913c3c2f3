#pragma once

#include "engine/scene/component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace tf {

class SpriteRenderer;

/// The health and armour bar over the agent. Each bar has a trailing twin that drains toward it
/// after a hit and jumps to it on a heal; the whole bar turns to face the camera.
class HealthBarUI : public Component {
public:
    static void Describe(Type<HealthBarUI>& type);

    /// One fill: its renderer and how full it is, 0 to 1.
    struct FillBar {
        static void Describe(Type<FillBar>& type);
        Ref<SpriteRenderer> bar;
        float fill = 1;
    };

    enum BarIndex { kHealth = 0, kHealthTrail = 1, kArmor = 2, kArmorTrail = 3 };

    Ref<SpriteRenderer> barBack;
    std::vector<FillBar> bars = std::vector<FillBar>(4);  // health, trailing health, armour, trailing armour

    /// Fractions, 0 to 1.
    void UpdateHealth(float h, float a);
    void FadeHealth();
    void AppearHealth();
    void HideForever(bool hide);

    bool isFaded() const { return faded; }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void SetFill(FillBar& bar, float f);
    void Place(SpriteRenderer& renderer, float f);
    void SetAlpha(float alpha);

    glm::vec3 barSc0{1};
    glm::vec3 barLocPos0{0};
    bool faded = false;
};

}  // namespace tf
