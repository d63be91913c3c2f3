#include "player/player_types.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "player/weapons/attacker_module.h"
#include "player/weapons/melee_weapon_gameplay.h"
#include "player/weapons/weapon_gameplay.h"
#include "player/weapons/weapon_modification.h"
#include "player/weapons/weapon_skin.h"
#include "player/weapons/weapon_skins.h"

namespace tf {

void RegisterWeaponTypes() {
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
    Types::Register<WeaponSkinX>("WeaponSkinX");
    Types::Register<FirearmSkin>("FirearmSkin");
    Types::Register<MeleeSkin>("MeleeSkin");
    Types::Register<ThrowableSkin>("ThrowableSkin");
    Types::Register<AttackerModule>("AttackerModule");
}

}  // namespace tf
