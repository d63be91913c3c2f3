#include "player/player_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "player/perks/character_modifiers.h"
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
}

}  // namespace tf
