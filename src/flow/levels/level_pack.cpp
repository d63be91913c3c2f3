/*
 * Registers the fields of a level and of a contract under their names. A level's scene is the one
 * field marked Required; its kind starts as Default, and the boss's pictures, mesh and material
 * carry no such mark.
 */
#include "flow/levels/level_pack.h"

#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace tf {

void LevelInfo::Describe(Type<LevelInfo>& type) {
    type.Field("scene", &LevelInfo::scene).Required();
    type.Field("levelType", &LevelInfo::levelType);
}

void LevelPack::Describe(Type<LevelPack>& type) {
    type.Field("bossAvatar", &LevelPack::bossAvatar);
    type.Field("bossFullSizeAvatar", &LevelPack::bossFullSizeAvatar);
    type.Field("bossMesh", &LevelPack::bossMesh);
    type.Field("bossMaterial", &LevelPack::bossMaterial);
    type.Field("levelsQueue", &LevelPack::levelsQueue);
}

}  // namespace tf
