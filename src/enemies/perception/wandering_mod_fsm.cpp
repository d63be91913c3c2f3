/*
 * Supplies what the guards' wandering kinds share: the hearing test, the mark over the head and
 * path lengths. The mark's full scale is read once in OnStart, so a kind that overrides OnStart
 * must still call this one. Interrupt and Disable both take the mark away.
 */
#include "enemies/perception/wandering_mod_fsm.h"

#include "engine/core/codec.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace tf {

void WanderingModFSM::Describe(Type<WanderingModFSM>& type) {
    type.Base<ModuleFSM>();
    type.Field("questionMark", &WanderingModFSM::questionMark);
    type.Field("exclamationSprite", &WanderingModFSM::exclamationSprite);
    type.Field("questionSprite", &WanderingModFSM::questionSprite);
    type.Field("agent", &WanderingModFSM::agent);
    type.Field("canHear", &WanderingModFSM::canHear);
    type.Field("hearingRange", &WanderingModFSM::hearingRange);
    type.Field("bodySeen", &WanderingModFSM::bodySeen);
}

void WanderingModFSM::OnStart() {
    if (SpriteRenderer* mark = questionMark.get()) questionMarkSc0 = mark->transform().localScale();
}

// A noise exactly at hearingRange is not heard, and walls play no part: the distance is a straight
// line.
bool WanderingModFSM::CanHear(glm::vec3 noisePos) const {
    return canHear && enabled() && glm::distance(transform().position(), noisePos) < hearingRange;
}

void WanderingModFSM::ShowQuestionMark(bool exclMark) {
    SpriteRenderer* mark = questionMark.get();
    if (!mark) return;
    Transform& at = mark->transform();
    // Earlier tweens end before the mark is switched on and scaled, so that a hide still under way
    // cannot shrink it or switch it off afterwards.
    Tweens::Kill(at, true);
    mark->object().SetActive(true);
    mark->sprite = exclMark ? exclamationSprite : questionSprite;
    // A mark of scale 1 starts at 0.4 and bounces up to 1 over 0.8 seconds.
    at.SetLocalScale(questionMarkSc0 * kMarkPopScale);
    Tween::Scale(at, questionMarkSc0, kMarkPopTime, {.ease = Ease::OutBounce});
}

void WanderingModFSM::HideQuestionMark() {
    SpriteRenderer* mark = questionMark.get();
    if (!mark) return;
    Transform& at = mark->transform();
    Tweens::Kill(at, true);
    const glm::vec3 scale = at.localScale();
    // Held as a Ref and looked up again at the end of the tween, since the mark may be gone by
    // then.
    Ref<SceneObject> markObject(&mark->object());
    // A mark of scale 1 shrinks to 0.3; the callback then puts back 1 and switches the object off,
    // so the small size does not last into its next showing.
    Tween::Scale(at, scale * kMarkHideScale, kMarkHideTime, {.ease = Ease::OutCirc})
        .OnComplete(*this, [markObject, scale] {
            if (SceneObject* object = markObject.get()) {
                object->transform().SetLocalScale(scale);
                object->SetActive(false);
            }
        });
}

// Adds up the legs between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7. A result of 0 can
// mean no path or no way to go, so callers cannot tell these apart.
float WanderingModFSM::GetPathLength(const NavMeshPath& path) {
    if (path.status == NavMeshPathStatus::PathInvalid || path.corners.size() < 2) return 0;
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

float WanderingModFSM::GetDistance(glm::vec3 destination) const {
    NavMeshPath path;
    NavMesh::CalculatePath(transform().position(), destination, NavMesh::AllAreas, path);
    return GetPathLength(path);
}

void WanderingModFSM::Interrupt() {
    HideQuestionMark();
}

void WanderingModFSM::Disable() {
    HideQuestionMark();
}

}  // namespace tf
