/*
 * Swaps a solid object for its twin on request and swaps back by itself once requests have stopped
 * for longer than kHoldTime.
 */
#include "flow/world/see_through_object.h"

#include "engine/core/codec.h"
#include "engine/core/time.h"
#include "engine/core/type.h"
#include "engine/scene/scene_object.h"

namespace tf {

void SeeThroughObject::Describe(Type<SeeThroughObject>& type) {
    type.Field("hiddenObj", &SeeThroughObject::hiddenObj).Required();
    type.Field("shownObj", &SeeThroughObject::shownObj).Required();
}

void SeeThroughObject::Switch(bool toHidden) {
    // Reset before the early return, so that each repeated request prolongs the hold even though
    // nothing is switched.
    if (toHidden) hideTimer_ = 0;
    if (toHidden == hidden_) return;
    hidden_ = toHidden;
    if (SceneObject* twin = hiddenObj.get()) twin->SetActive(hidden_);
    if (SceneObject* solid = shownObj.get()) solid->SetActive(!hidden_);
}

void SeeThroughObject::OnLateFrame() {
    if (!hidden_) return;
    hideTimer_ += Time::deltaTime();
    if (hideTimer_ > kHoldTime) Switch(false);
}

}  // namespace tf
