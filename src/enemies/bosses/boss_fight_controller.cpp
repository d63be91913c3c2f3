#include "enemies/bosses/boss_fight_controller.h"

#include "enemies/bosses/boss_base_fsm.h"
#include "engine/core/codec.h"
#include "engine/core/type.h"
#include "engine/scene/search.h"

namespace tf {

void BossFightController::Describe(Type<BossFightController>&) {}

void BossFightController::Init() {
    if (initted) return;
    boss = Ref<BossBaseFSM>(Search::FindObjectOfType<BossBaseFSM>());
    initted = true;
}

BossBaseFSM* BossFightController::GetBoss() {
    Init();
    return boss.get();
}

}  // namespace tf
