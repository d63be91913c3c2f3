/*
 * Reloads the active scene when its trigger is raised or, if enabled, when R is pressed. Both ways
 * end in Restart, which sets the flag that resetted() reports, loads the scene by name and adds
 * the second scene when asked. The flag lives outside the component, so it can be read without an
 * instance.
 */
#include "framework/triggers/trigger_to_restart_scene.h"

#include "engine/application.h"
#include "engine/core/codec.h"
#include "engine/core/per_run.h"
#include "engine/core/type.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "framework/dlog.h"
#include "framework/triggers/trigger.h"

namespace tf {
namespace {

struct Resetted {
    bool value = true;
};
PerRun<Resetted> resettedFlag;

}  // namespace

void TriggerToRestartScene::Describe(Type<TriggerToRestartScene>& type) {
    type.Field("trigger", &TriggerToRestartScene::trigger);
    type.Field("restartOnR", &TriggerToRestartScene::restartOnR);
    type.Field("additive", &TriggerToRestartScene::additive);
    type.Field("additional", &TriggerToRestartScene::additional);
}

bool TriggerToRestartScene::resetted() {
    return resettedFlag->value;
}

void TriggerToRestartScene::OnStart() {
    if (SimpleTrigger* target = trigger.get()) target->AddCallback(*this, &TriggerToRestartScene::Restart);
}

void TriggerToRestartScene::OnFrame() {
    // GetKeyDown holds only in the frame the key goes down, so keeping R pressed does not ask for
    // a restart in every frame.
    if (restartOnR && Application::Get().input().GetKeyDown(Key::R)) Restart();
}

void TriggerToRestartScene::Restart() {
    resettedFlag->value = true;
    Scenes::Load(Scenes::Active().name(), LoadMode::Single);
    // Has to follow the single load, which replaces the loaded scenes and would take an additional
    // scene requested earlier with them.
    if (additive) Scenes::Load(additional.ScenePath(), LoadMode::Additive);
    DLog::Log({DLog::Level::Normal, this, "Quorrel"}, "Scene restarted by trigger!");
}

}  // namespace tf
