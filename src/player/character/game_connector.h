#pragma once

#include "engine/core/object.h"
#include "framework/timers/singleton_mono.h"

namespace tf {

template <class T>
class Type;
class Character;
class PlayerControls2;
class PlayerPerksHandler;
class PlayerStatsHandler;
class CharacterCustomization;
class CharacterModifiersModule;
class AttackerModule;
class KeyOnCharacter;
class LevelProgressNodeHandler;

/// The one door through which the rest of the game reaches the player: it finds the player's object
/// once, when it is created, and hands out that object's components. Nothing is searched again.
class GameConnector : public SingletonMono<GameConnector> {
public:
    static void Describe(Type<GameConnector>& type);

    static Character* Player();
    static PlayerPerksHandler* PlayerPerks();
    static PlayerStatsHandler* PlayerStats();
    static CharacterCustomization* PlayerCustomization();
    static CharacterModifiersModule* PlayerModifiers();
    static PlayerControls2* PlayerControls();

    // These three classes belong to other parts of the game, which include their own headers;
    // the hub keeps them as plain components, found by their registered class names.
    template <class T = AttackerModule>
    static T* PlayerAttacker() {
        return dynamic_cast<T*>(Hub()._playerAttacker.get());
    }
    template <class T = KeyOnCharacter>
    static T* PlayerKeyOnChar() {
        return dynamic_cast<T*>(Hub()._playerKeyOnChar.get());
    }
    template <class T = LevelProgressNodeHandler>
    static T* LevelProgressNode() {
        return dynamic_cast<T*>(Hub().levelProgressNodeHandler.get());
    }

    Ref<Component> levelProgressNodeHandler;  // the in-level pack progress row, set in the scene
    Ref<PlayerControls2> _playerControls;

protected:
    void OnCreate() override;

private:
    static GameConnector& Hub();

    Ref<Character> _player;
    Ref<PlayerPerksHandler> _playerPerks;
    Ref<PlayerStatsHandler> _playerStats;
    Ref<Component> _playerAttacker;
    Ref<CharacterCustomization> _playerCustomization;
    Ref<Component> _playerKeyOnChar;
    Ref<CharacterModifiersModule> _playerModifiers;
};

}  // namespace tf
