/*
 * Registers the ease names and adds the tween service to an application, with a phase hook that
 * runs its tweens.
 */
#include "engine/tween/tween_setup.h"

#include "engine/application.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <memory>

namespace tf {

void RegisterTweenTypes() {
    RegisterEaseNames();
}

void InstallTweens(Application& application) {
    Tweens& tweens = application.AddService(std::make_unique<Tweens>());
    application.AddPhaseHook(Phase::Tweens, "tweens", [&tweens] { tweens.Run(); });
}

}  // namespace tf
