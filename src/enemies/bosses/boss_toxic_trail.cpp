/*
 * Leaves puddles behind a moving boss and dresses the boss in the current level pack's look. While
 * spawning is on, each frame compares the boss's place with that of the last puddle and drops a
 * new one once the gap exceeds `spawnStep`. The late frame records the position that the next
 * frame measures its heading from.
 */
#include "enemies/bosses/boss_toxic_trail.h"

#include "enemies/bosses/boss_trail_links.h"
#include "enemies/bosses/spray_shoot_mod_fsm.h"
#include "engine/animation/skinned_mesh.h"
#include "engine/core/codec.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "flow/levels/level_manager.h"
#include "flow/levels/level_pack.h"

namespace tf {

void BossToxicTrail::Describe(Type<BossToxicTrail>& type) {
    type.Field("toxicSpotTemplate", &BossToxicTrail::toxicSpotTemplate).Required();
    type.Field("spawnStep", &BossToxicTrail::spawnStep);
    type.Field("toxicShootMod", &BossToxicTrail::toxicShootMod).Required();
}

void BossToxicTrail::OnCreate() {
    lastPosition = transform().position();
}

void BossToxicTrail::OnLateFrame() {
    lastPosition = transform().position();
}

void BossToxicTrail::OnFrame() {
    const glm::vec3 here = transform().position();
    // The comparison is strict and at most one puddle appears per frame. With a step of 1, a gap
    // of 1.0 waits and 1.2 spawns; the extra 0.2 is not carried over, since the next gap is
    // measured from here.
    if (!spawn || !(glm::distance(lastSpawnPoint, here) > spawnStep)) return;
    velocity = here - lastPosition;
    const SceneObject* original = toxicSpotTemplate.get();
    if (!original) return;
    SceneObject& zone = SceneObject::Instantiate(*original, here, glm::quat(1, 0, 0, 0));
    // Normalizing a zero vector would give NaNs, so a puddle dropped without movement since the
    // last late frame keeps the identity rotation.
    if (glm::length(velocity) > 0) zone.transform().SetRotation(LookRotation(glm::normalize(velocity)));
    if (ToxicShootModFSM* spray = toxicShootMod.get()) boss_trail_links::GivePoison(zone, spray->ToxicModifier());
    lastSpawnPoint = here;
}

void BossAppearenceChanger::Describe(Type<BossAppearenceChanger>& type) {
    type.Field("bossRenderer", &BossAppearenceChanger::bossRenderer).Required();
}

void BossAppearenceChanger::OnStart() {
    Ref<LevelManager> levels = LevelManager::instance();
    SkinnedMeshRenderer* renderer = bossRenderer.get();
    if (!levels || !renderer) return;
    const LevelPack& pack = levels->GetPack();
    renderer->SetSharedMaterial(pack.GetBossMaterial().get());
    renderer->SetSharedMesh(pack.GetBossMesh().get());
}

}  // namespace tf
