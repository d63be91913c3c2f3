#pragma once

#include "engine/scene/component.h"
#include "framework/extensions/scene_reference.h"

namespace tf {

class SimpleTrigger;

/// Each raise of `trigger` (and, with `restartOnR`, each press of the R key) loads the active scene
/// again, replacing the loaded scenes, and then, when `additive`, the scene of `additional` beside it.
class TriggerToRestartScene : public Component {
public:
    static void Describe(Type<TriggerToRestartScene>& type);

    void Restart();

    /// True from the start of the run on, and set again by every restart.
    static bool resetted();

    Ref<SimpleTrigger> trigger;
    bool restartOnR = false;
    bool additive = false;
    SceneReference additional;

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace tf
