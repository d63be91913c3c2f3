#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace tf {

class Character;
class CharacterCustomization;
class HidingModel;
class Renderer;
class Transform;

/// Where perks change the agent: the hiding that the stealth perk allows (the agent vanishes while
/// the stick rests), the speed perk's multiplier, the disguise flag, and whether enemies can
/// detect the agent. It also names the agent's look, which the hub hands out.
class PlayerPerksHandler : public Component {
public:
    static void Describe(Type<PlayerPerksHandler>& type);

    /// Enemies may see the agent: it is not hiding and not disguised.
    bool Detectable() const { return visible && !Disguised; }
    bool Visible() const { return visible; }
    void MultRunSpeed(float speedUp);
    void GoHiding(bool hiding) { canHide = hiding; }

    Ref<HidingModel> hidingModel;                  // the prop shown instead of the body while hiding
    std::vector<Ref<Transform>> disableRenderers;  // roots whose renderers vanish while hiding
    Ref<CharacterCustomization> customization;
    bool canHide = false;
    bool visible = true;  // false while the agent hides
    bool movedAtAll = false;
    bool temporalHidingDisable = false;
    bool Disguised = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

private:
    void Hide();
    void Unhide();
    void DisablePerks();
    void DisableHideTemporaly(float time);

    Ref<Character> _character;
    std::vector<Ref<Renderer>> _renderers;
};

}  // namespace tf
