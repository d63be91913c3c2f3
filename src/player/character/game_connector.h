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

    // The attack, the key carrier and the progress row belong to other parts of the game, whose
    // headers the hub's callers include: these accessors are written out where they are called.
    template <class T = AttackerModule>
    static T* PlayerAttacker() {
        return Hub()._playerAttacker.get();
    }
    template <class T = KeyOnCharacter>
    static T* PlayerKeyOnChar() {
        return Hub()._playerKeyOnChar.get();
    }
    template <class T = LevelProgressNodeHandler>
    static T* LevelProgressNode() {
        return Hub().levelProgressNodeHandler.get();
    }

    Ref<LevelProgressNodeHandler> levelProgressNodeHandler;  // the in-level pack progress row
    Ref<PlayerControls2> _playerControls;

protected:
    void OnCreate() override;

private:
    static GameConnector& Hub();

    Ref<Character> _player;
    Ref<PlayerPerksHandler> _playerPerks;
    Ref<PlayerStatsHandler> _playerStats;
    Ref<AttackerModule> _playerAttacker;
    Ref<CharacterCustomization> _playerCustomization;
    Ref<KeyOnCharacter> _playerKeyOnChar;
    Ref<CharacterModifiersModule> _playerModifiers;
};

}  // namespace tf
