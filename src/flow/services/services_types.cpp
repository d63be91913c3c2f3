/*
 * Binds the text names of the service enums and classes to their C++ types, so that code working
 * from text can reach them. The enums come first, each value paired with its own text, and then
 * the classes, each under one string. Nothing is created and no setting is read here; the function
 * fills registries that belong to the engine. Most of the included headers are there because
 * registering a class as a template argument needs its declaration.
 */
#include "flow/flow_types.h"

#include "economy/rewards/boss_reward_ad_gold.h"
#include "economy/rewards/boss_reward_proposal.h"
#include "enemies/bosses/boss_fight_controller.h"
#include "enemies/bosses/bosses_balance_data.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "flow/services/audio_manager.h"
#include "flow/services/audio_pack.h"
#include "flow/services/channel_ads.h"
#include "flow/services/chunks_manager.h"
#include "flow/services/gameplay_flow.h"
#include "flow/services/ingame_settings.h"
#include "flow/services/music_player.h"
#include "flow/services/remote_config_initter.h"
#include "flow/services/singleton_haptic.h"
#include "flow/services/sounds_on_damage.h"

namespace tf {

// Has to run before anything looks up one of these names, since a name is unknown until its line
// here has executed. The texts are separate from the C++ identifiers, so renaming a class or an
// enumerator leaves the registered name as it was.
void RegisterServiceTypes() {
    using Place = AudioPack::AudioPlace;
    // Each text is paired explicitly with its enumerator, so a value does not follow from the
    // position in the list: Key_Pickup can stand between two UI entries. A new place needs its own
    // pair here to have a name. The spelling of a text counts as written, "UI_Popup_Apear"
    // included, and data that uses it must match. SoundsOnDamage plays two of these places,
    // Enemy_Hit and Enemy_Death.
    RegisterEnum<Place>({{"None", Place::None},
                         {"Music", Place::Music},
                         {"Alert", Place::Alert},
                         {"Run", Place::Run},
                         {"Steps", Place::Steps},
                         {"Player_Hit", Place::Player_Hit},
                         {"Player_Death", Place::Player_Death},
                         {"Enemy_Spot", Place::Enemy_Spot},
                         {"Enemy_Hit", Place::Enemy_Hit},
                         {"Enemy_Death", Place::Enemy_Death},
                         {"Projector_On", Place::Projector_On},
                         {"Power_Down", Place::Power_Down},
                         {"Money_Pickup", Place::Money_Pickup},
                         {"Unlock_Door", Place::Unlock_Door},
                         {"Button_Click", Place::Button_Click},
                         {"Shoot_Pistol", Place::Shoot_Pistol},
                         {"Shoot_Rifle", Place::Shoot_Rifle},
                         {"Shoot_Shotgun", Place::Shoot_Shotgun},
                         {"Shoot_Kunai", Place::Shoot_Kunai},
                         {"Strike_Sword", Place::Strike_Sword},
                         {"Shoot_Enemy", Place::Shoot_Enemy},
                         {"Shoot_Turret", Place::Shoot_Turret},
                         {"Destr_Flower", Place::Destr_Flower},
                         {"Destr_Bookshelf", Place::Destr_Bookshelf},
                         {"Destr_Window", Place::Destr_Window},
                         {"Destr_Wall", Place::Destr_Wall},
                         {"Explosion", Place::Explosion},
                         {"Lift_In", Place::Lift_In},
                         {"Lift_Out", Place::Lift_Out},
                         {"VO_DoubleKill", Place::VO_DoubleKill},
                         {"VO_TripleKill", Place::VO_TripleKill},
                         {"VO_Rampage", Place::VO_Rampage},
                         {"UI_FadeIn", Place::UI_FadeIn},
                         {"UI_FadeOut", Place::UI_FadeOut},
                         {"UI_Button_Click", Place::UI_Button_Click},
                         {"UI_Equip_Appear", Place::UI_Equip_Appear},
                         {"UI_Equip_Select", Place::UI_Equip_Select},
                         {"UI_Popup_Apear", Place::UI_Popup_Apear},
                         {"UI_Contract_Done", Place::UI_Contract_Done},
                         {"UI_Result_MoneyFall", Place::UI_Result_MoneyFall},
                         {"UI_Target_Eliminated", Place::UI_Target_Eliminated},
                         {"Key_Pickup", Place::Key_Pickup},
                         {"UI_Player_Died", Place::UI_Player_Died},
                         {"Boss_Shotgun", Place::Boss_Shotgun},
                         {"Shoot_Revolver", Place::Shoot_Revolver},
                         {"ExplosionGrenadeBoss", Place::ExplosionGrenadeBoss}});
    RegisterEnum<GameMode>({{"Default", GameMode::Default}, {"Tolvane", GameMode::Tolvane}});
    // The eight names cover the values 0 to 7 of HapticTypes. The three impacts keep separate
    // names although SingletonHaptic plays them as one device kind, so stored choices stay
    // distinct. "None" is a real value, 7, and not zero; zero is Selection.
    RegisterEnum<HapticTypes>({{"Selection", HapticTypes::Selection},
                               {"Success", HapticTypes::Success},
                               {"Warning", HapticTypes::Warning},
                               {"Failure", HapticTypes::Failure},
                               {"LightImpact", HapticTypes::LightImpact},
                               {"MediumImpact", HapticTypes::MediumImpact},
                               {"HeavyImpact", HapticTypes::HeavyImpact},
                               {"None", HapticTypes::None}});

    Types::Register<AudioPack>("AudioPack");
    Types::Register<AudioEmitter>("AudioEmitter");
    Types::Register<AudioManager>("AudioManager");
    Types::Register<MusicPlayer>("MusicPlayer");
    // The asset type that holds the SDK's application key. TessaryApp, which reads it, has nothing
    // but static members and so needs no entry of its own.
    Types::Register<PublisherAppSettings>("PublisherAppSettings");
    // Registers the component alone; TessaryGameConfig, the record it copies from, is a plain
    // struct filled from a text map and has no name here.
    Types::Register<RemoteConfigInitter>("RemoteConfigInitter");
    Types::Register<GameplayFlow>("GameplayFlow");
    Types::Register<IngameSettings>("IngameSettings");
    Types::Register<ChunksManager>("ChunksManager");
    Types::Register<OriginAdsRect>("OriginAdsRect");
    Types::Register<QuitScreen>("QuitScreen");
    Types::Register<ExitPanel>("ExitPanel");
    Types::Register<SingletonHaptic>("SingletonHaptic");
    Types::Register<SoundsOnDamage>("SoundsOnDamage");
    // SoundPlayer::Sound, the element type of its list, describes its own fields but gets no name
    // of its own in this function.
    Types::Register<SoundPlayer>("SoundPlayer");
    // Tables that the remote settings replace; their own subsystems read them.
    Types::Register<BossFightController>("BossFightController");
    // This and the next two are the table types behind RemoteConfigInitter's references
    // bossesBalanceDataSO, bossRewardAdGoldInfo and bossRewardData.
    Types::Register<BossesBalanceDataSO>("BossesBalanceDataSO");
    Types::Register<BossRewardAdGoldLevelsInfoSO>("BossRewardAdGoldLevelsInfoSO");
    Types::Register<BossRewardProposalSO>("BossRewardProposalSO");
}

}  // namespace tf
