#include "player/player_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "player/perks/character_modifiers.h"
#include "player/perks/disguise_perk.h"
#include "player/perks/extra_life_perk.h"
#include "player/perks/hiding_model.h"
#include "player/perks/perks.h"
#include "player/perks/player_color_changer.h"
#include "player/perks/player_perks_handler.h"

namespace tf {

void RegisterPerkTypes() {
    RegisterEnum<PlayerColorChanger::PlayerSideColorType>(
        {{"Default", PlayerColorChanger::PlayerSideColorType::Default},
         {"Freezed", PlayerColorChanger::PlayerSideColorType::Freezed},
         {"Poisoned", PlayerColorChanger::PlayerSideColorType::Poisoned}});
    Types::Register<CharacterModifiersModule>("CharacterModifiersModule");
    Types::Register<PlayerColorChanger>("PlayerColorChanger");
    Types::Register<PlayerPerksHandler>("PlayerPerksHandler");
    Types::Register<HidingModel>("HidingModel");
    Types::Register<StealthPerk>("StealthPerk");
    Types::Register<SpeedUpPerk>("SpeedUpPerk");
    Types::Register<HackPerk>("HackPerk");
    Types::Register<JammerPerk>("JammerPerk");
    Types::Register<JammerPerkBehaviour>("JammerPerkBehaviour");
    Types::Register<ExtraLifePerk>("ExtraLifePerk");
    Types::Register<ExtraLifePerkBehaviour>("ExtraLifePerkBehaviour");
    Types::Register<DisguisePerk>("DisguisePerk");
    Types::Register<DisguisePerkBehaviour>("DisguisePerkBehaviour");
}

}  // namespace tf
