#pragma once

#include "engine/content/asset.h"
#include "engine/core/object.h"

#include <string_view>
#include <vector>

namespace tf {

class AudioClip;
template <class T>
class Type;

/// The game's table of sounds: each sound slot maps to a row of clips with a priority and the
/// ranges its volume and pitch are drawn from. Callers name only the slot.
class AudioPack : public Asset {
public:
    /// The sound slots. Content and templates store these numbers, so they never change.
    enum class AudioPlace : int {
        None = -1,
        Music = 0,
        Alert = 1,
        Run = 2,
        Steps = 3,
        Player_Hit = 4,
        Player_Death = 5,
        Enemy_Spot = 6,
        Enemy_Hit = 7,
        Enemy_Death = 8,
        Projector_On = 9,
        Power_Down = 10,
        Money_Pickup = 11,
        Unlock_Door = 12,
        Button_Click = 13,
        Shoot_Pistol = 14,
        Shoot_Rifle = 15,
        Shoot_Shotgun = 16,
        Shoot_Kunai = 17,
        Strike_Sword = 18,
        Shoot_Enemy = 19,
        Shoot_Turret = 20,
        Destr_Flower = 21,
        Destr_Bookshelf = 22,
        Destr_Window = 23,
        Destr_Wall = 24,
        Explosion = 25,
        Lift_In = 26,
        Lift_Out = 27,
        VO_DoubleKill = 28,
        VO_TripleKill = 29,
        VO_Rampage = 30,
        UI_FadeIn = 31,
        UI_FadeOut = 32,
        UI_Button_Click = 33,
        UI_Equip_Appear = 34,
        UI_Equip_Select = 35,
        UI_Popup_Apear = 36,
        UI_Contract_Done = 37,
        UI_Result_MoneyFall = 38,
        UI_Target_Eliminated = 39,
        Key_Pickup = 40,
        UI_Player_Died = 41,
        Boss_Shotgun = 42,
        Shoot_Revolver = 43,
        ExplosionGrenadeBoss = 44,
    };

    /// One row: the clips of a slot and how they are played.
    struct AudioElement {
        static void Describe(Type<AudioElement>& type);

        AudioPlace place = AudioPlace::None;
        std::vector<Ref<AudioClip>> clips;  // one is picked at random each time; at least one
        int priority = 1;                   // a higher number protects a playing sound from being cut off
        float volumeMin = 1, volumeMax = 1;
        float pitchMin = 1, pitchMax = 1;
        bool solo = false;  // when any row is solo, every other row plays muted
        bool mute = false;
        bool mutedFromSolo = false;  // worked out by `AudioPack::Init`

        AudioPlace Place() const { return place; }
        int Priority() const { return priority; }
        bool Solo() const { return solo; }
        bool MutedFromSolo() const { return mutedFromSolo; }
        bool Muted() const { return mutedFromSolo || mute; }
        /// One random draw each.
        AudioClip* GetClip() const;
        float GetVolume() const;
        float GetPitch() const;
    };

    static void Describe(Type<AudioPack>& type);

    /// Works out which rows a solo row mutes.
    void Init();
    /// The first row of the slot, or nullptr.
    const AudioElement* GetElement(AudioPlace place) const;
    /// Clears every row's solo.
    void DisableAllSolo();

    std::vector<AudioElement> sounds;
};

/// The slot's name as content writes it ("Money_Pickup").
std::string_view AudioPlaceName(AudioPack::AudioPlace place);

}  // namespace tf
