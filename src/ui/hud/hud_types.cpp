/*
 * Registers the HUD's component types, and the enum of button sounds, with the engine's type
 * system under string names. The work is a single flat function that depends on the classes'
 * headers and keeps no state of its own.
 */
#include "ui/ui_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "ui/hud/ammo_counter_node.h"
#include "ui/hud/health_bar_ui.h"
#include "ui/hud/money_feedback.h"
#include "ui/hud/overhead_text.h"
#include "ui/hud/ui_button.h"
#include "ui/hud/ui_connector.h"
#include "ui/hud/ui_end_node.h"
#include "ui/hud/ui_game_menu.h"
#include "ui/hud/ui_kill_text.h"
#include "ui/hud/ui_timer.h"
#include "ui/hud/ui_transition.h"
#include "ui/hud/ui_weapon_button_node.h"

namespace tf {

// Each component's name is spelled exactly like its class. A new HUD component needs its header
// included above and a line here; its fields are listed in its own Describe.
void RegisterHudTypes() {
    using Sound = UIButtonManager::UIButtonSoundType;
    // These are the values of the `soundType` field that UIButton and UIButtonFalling describe, so
    // a value added to the enum needs a name in this list as well.
    RegisterEnum<Sound>({{"None", Sound::None},
                         {"Normal", Sound::Normal},
                         {"BuySpend", Sound::BuySpend},
                         {"PlayButton", Sound::PlayButton}});
    Types::Register<UIButtonManager>("UIButtonManager");
    Types::Register<UIButton>("UIButton");
    Types::Register<UIButtonFalling>("UIButtonFalling");
    Types::Register<UIEndNode>("UIEndNode");
    Types::Register<UITransition>("UITransition");
    Types::Register<UIConnector>("UIConnector");
    Types::Register<UIController>("UIController");
    Types::Register<UIGameMenu>("UIGameMenu");
    Types::Register<UIKillText>("UIKillText");
    Types::Register<UIHappyText>("UIHappyText");
    Types::Register<OverheadText>("OverheadText");
    Types::Register<MoneyFeedback>("MoneyFeedback");
    Types::Register<UIWeaponButtonNode>("UIWeaponButtonNode");
    Types::Register<AmmoCounterNode>("AmmoCounterNode");
    Types::Register<UIBulletsCounterProposal>("UIBulletsCounterProposal");
    Types::Register<HealthBarUI>("HealthBarUI");
    Types::Register<UITimer>("UITimer");
    Types::Register<UITimerManager>("UITimerManager");
    Types::Register<EnableScaler>("EnableScaler");
    Types::Register<AlwaysPerpendicular>("AlwaysPerpendicular");
    Types::Register<ArrowsSetter>("ArrowsSetter");
}

}  // namespace tf
