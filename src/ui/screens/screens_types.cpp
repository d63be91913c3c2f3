/*
 * Puts the component types and two state enums of the screens into the type registry under string
 * names, so they can be looked up by text. It holds no state of its own and creates no screens:
 * one call to RegisterScreenTypes makes the whole set known. How a type's fields and actions are
 * named is left to that type's Describe.
 */
#include "ui/ui_types.h"

#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/hud/ui_button.h"
#include "ui/screens/boss_overlays.h"
#include "ui/screens/outfit_preview.h"
#include "ui/screens/ui_boss_kill_screen.h"
#include "ui/screens/ui_death_screen.h"
#include "ui/screens/ui_level_progress_node.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/screens/ui_new_boss_kill_screen.h"
#include "ui/screens/ui_outfit_menu.h"
#include "ui/screens/ui_outfit_screen.h"

namespace tf {

void RegisterScreenTypes() {
    using State = UILevelProgessLevelIcon::State;
    // Each row pairs a spelling with its enumerator, so a state added to UILevelProgessLevelIcon
    // needs a row here before it can be named in text.
    RegisterEnum<State>({{"Clear", State::Clear},
                         {"Red", State::Red},
                         {"YellowBlinking", State::YellowBlinking},
                         {"TransitionToRed", State::TransitionToRed},
                         {"RedBlinking", State::RedBlinking},
                         {"KOSTYL_STATE", State::KOSTYL_STATE}});
    // The string is a literal of its own and does not follow a rename of the class. It repeats the
    // class spelling exactly, "Progess" included, and whatever refers to the type by name has to
    // match it.
    Types::Register<UILevelProgessLevelIcon>("UILevelProgessLevelIcon");
    Types::Register<UILevelProgessNode>("UILevelProgessNode");
    Types::Register<UILastChancePopup>("UILastChancePopup");
    Types::Register<UIDeathScreen>("UIDeathScreen");
    Types::Register<UIMainMenu2>("UIMainMenu2");
    Types::Register<UICustomSettings>("UICustomSettings");
    Types::Register<UISettings>("UISettings");
    Types::Register<UICustomRateUs>("UICustomRateUs");
    Types::Register<UIRateUsScreen>("UIRateUsScreen");
    Types::Register<UIPauseScreen>("UIPauseScreen");
    Types::Register<UILogoAppear>("UILogoAppear");
    Types::Register<CircleGuidance>("CircleGuidance");
    Types::Register<GuidFightScreen>("GuidFightScreen");
    Types::Register<UIBossHPBar>("UIBossHPBar");
    Types::Register<UIBossFightLabel>("UIBossFightLabel");
    Types::Register<UIMainMenuConnections>("UIMainMenuConnections");
    Types::Register<UIBossKillScreen>("UIBossKillScreen");
    using NodeState = UILocationBarNode::State;
    // A second alias is needed because State already stands for the icon's enum in this function.
    RegisterEnum<NodeState>(
        {{"Empty", NodeState::Empty}, {"Completed", NodeState::Completed}, {"ToComplete", NodeState::ToComplete}});
    Types::Register<UILocationBarNode>("UILocationBarNode");
    Types::Register<UILocationBar>("UILocationBar");
    Types::Register<UIKillTargetCard>("UIKillTargetCard");
    Types::Register<UINewBossKillScreen>("UINewBossKillScreen");
    Types::Register<UIDefaultWeaponCard>("UIDefaultWeaponCard");
    Types::Register<UIOutfitPreview>("UIOutfitPreview");
    Types::Register<UIOutfitImage>("UIOutfitImage");
    Types::Register<UIOutfitScrollElement>("UIOutfitScrollElement");
    Types::Register<UIOutfitScroll>("UIOutfitScroll");
    Types::Register<UIOutfitScreen>("UIOutfitScreen");
    Types::Register<UIMenuOutfitsButton>("UIMenuOutfitsButton");
    Types::Register<UIOutfitScreenMenu>("UIOutfitScreenMenu");
}

}  // namespace tf
