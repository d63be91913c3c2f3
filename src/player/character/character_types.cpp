/*
 * Registers the character components and two enums with the type system under fixed text names, in
 * one function that has to run before those names are looked up.
 */
#include "player/player_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "player/character/camera_controller.h"
#include "player/character/character.h"
#include "player/character/character_customization.h"
#include "player/character/floating_joystick.h"
#include "player/character/game_connector.h"
#include "player/character/input_prompts.h"
#include "player/character/outfits.h"
#include "player/character/player_controls.h"
#include "player/character/player_stats_handler.h"
#include "player/character/skin_utils.h"

namespace tf {

// Each string is the name the type is known by, separate from the C++ identifier: renaming a class
// in code leaves its registered name alone, while changing the string breaks data that uses the
// old one.
void RegisterCharacterTypes() {
    RegisterEnum<SkinType>({{"Body", SkinType::Body}, {"Weapon", SkinType::Weapon}});
    Types::Register<GameConnector>("GameConnector");
    Types::Register<Character>("Character");
    Types::Register<PlayerControls2>("PlayerControls2");
    Types::Register<FloatingJoystick>("FloatingJoystick");
    // Pairs each text name with its enumerator. A new state needs its own entry here before it can
    // be used by name.
    RegisterEnum<GameInputProvider::InputState>({{"NoInput", GameInputProvider::InputState::NoInput},
                                                 {"InputMoveBegin", GameInputProvider::InputState::InputMoveBegin}});
    Types::Register<GameInputProvider>("GameInputProvider");
    Types::Register<ControlsSwapper>("ControlsSwapper");
    Types::Register<CameraController2>("CameraController2");
    Types::Register<ObstructionScanner>("ObstructionScanner");
    Types::Register<CanvasCamera>("CanvasCamera");
    Types::Register<PlayerStatsHandler>("PlayerStatsHandler");
    Types::Register<SkinObject>("SkinObject");
    Types::Register<BodySkin>("BodySkin");
    Types::Register<PlayerSkin>("PlayerSkin");
    Types::Register<OutfitsContainer>("OutfitsContainer");
    Types::Register<OutfitsManager>("OutfitsManager");
    Types::Register<CharacterCustomization>("CharacterCustomization");
    Types::Register<SkinTransferer>("SkinTransferer");
}

}  // namespace tf
