/*
 * Registers the weapon enums and classes with the type system under fixed names, in one call.
 * Enums come ahead of the classes here whose Describe lists fields of them, and base classes ahead
 * of the classes that name them as Base. New entries should keep to that sequence.
 */
#include "player/player_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/explosion_on_hit_mod.h"
#include "player/weapons/generic_ranged_gameplay.h"
#include "player/weapons/melee_weapon_gameplay.h"
#include "player/weapons/player_projectile.h"
#include "player/weapons/shards_generation_mod.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_modification.h"
#include "player/weapons/weapon_skin.h"
#include "player/weapons/weapon_skins.h"
#include "player/weapons/weapon_stats_mod.h"

namespace tf {

void RegisterWeaponTypes() {
    // The values are not bit flags: HandL is 4 and HandR is 5, and 4 | 5 is 5 again, so both hands
    // need the separate value 6. Nothing ties such a list to its enum at compile time, so a new
    // enumerator has to be added here by hand.
    RegisterEnum<BodyPart>({{"Head", BodyPart::Head},
                            {"Root", BodyPart::Root},
                            {"ShoulderR", BodyPart::ShoulderR},
                            {"ShoulderL", BodyPart::ShoulderL},
                            {"HandL", BodyPart::HandL},
                            {"HandR", BodyPart::HandR},
                            {"HandLAndR", BodyPart::HandLAndR}});
    RegisterEnum<ShakeType>({{"Weak", ShakeType::Weak}, {"Strong", ShakeType::Strong}});
    Types::Register<WeaponModificationSO>("WeaponModificationSO");
    Types::Register<WeaponGameplay>("WeaponGameplay");
    Types::Register<MeleeWeaponGameplay>("MeleeWeaponGameplay");
    // This class has pure virtual methods and cannot be constructed itself; it is registered as
    // the base that the three skins after it name in Describe.
    Types::Register<WeaponSkinX>("WeaponSkinX");
    Types::Register<FirearmSkin>("FirearmSkin");
    Types::Register<MeleeSkin>("MeleeSkin");
    Types::Register<ThrowableSkin>("ThrowableSkin");
    Types::Register<AttackerModule>("AttackerModule");
    RegisterEnum<ShootType>(
        {{"Instant", ShootType::Instant}, {"Projectile", ShootType::Projectile}, {"Throwable", ShootType::Throwable}});
    RegisterEnum<ShootStyle>({{"Fan", ShootStyle::Fan}, {"Random", ShootStyle::Random}});
    // A new entry here also needs a case in WeaponStatsModSO::GetDataTypeForWeaponModify, which
    // throws for a stat it does not list.
    RegisterEnum<WeaponModifyType>({{"ShootType", WeaponModifyType::ShootType},
                                    {"BulletsPerShot", WeaponModifyType::BulletsPerShot},
                                    {"ProjectileToShoot", WeaponModifyType::ProjectileToShoot},
                                    {"ShootStyle", WeaponModifyType::ShootStyle},
                                    {"ShootSpreadAngle", WeaponModifyType::ShootSpreadAngle},
                                    {"TimeBetweenShots", WeaponModifyType::TimeBetweenShots},
                                    {"HitImpulse", WeaponModifyType::HitImpulse},
                                    {"PiercingShot", WeaponModifyType::PiercingShot}});
    // The same holds for these and GetDataTypeForProjectileModify.
    RegisterEnum<ProjectileModifyType>({{"FlightSpeed", ProjectileModifyType::FlightSpeed},
                                        {"WallBounceN", ProjectileModifyType::WallBounceN},
                                        {"BouncesN", ProjectileModifyType::BouncesN},
                                        {"BounceDistance", ProjectileModifyType::BounceDistance}});
    // Each of these tags stands for one payload field of ModifyElement, so adding one means a new
    // field plus a case in both GetData and SetData.
    RegisterEnum<ModifyDataType>({{"Int", ModifyDataType::Int},
                                  {"Float", ModifyDataType::Float},
                                  {"ShootType", ModifyDataType::ShootType},
                                  {"ShootStyle", ModifyDataType::ShootStyle},
                                  {"PlayerProjectileLink", ModifyDataType::PlayerProjectileLink}});
    Types::Register<PlayerProjectile>("PlayerProjectile");
    Types::Register<GenericRangedGameplay>("GenericRangedGameplay");
    Types::Register<RangedGameplayModifiable>("RangedGameplayModifiable");
    // Its nested ModifyElement has a Describe but no entry of its own here, and the same goes for
    // MeleeSkin's IntChance.
    Types::Register<WeaponStatsModSO>("WeaponStatsModSO");
    Types::Register<ShardsGenerationModSO>("ShardsGenerationModSO");
    Types::Register<ExplosionOnHitModSO>("ExplosionOnHitModSO");
}

}  // namespace tf
