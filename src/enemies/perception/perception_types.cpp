/*
 * Gives each component type of the perception folder, plus the alarm's lights, a name in the
 * engine's type registry.
 */
#include "enemies/enemies_types.h"

#include "enemies/perception/alert_enabler.h"
#include "enemies/perception/body_ping.h"
#include "enemies/perception/cone_visual.h"
#include "enemies/perception/field_of_view.h"
#include "enemies/perception/kills_manager.h"
#include "enemies/perception/look_mod_fsm.h"
#include "enemies/perception/noise_transmitter.h"
#include "enemies/perception/shooting_base_fsm.h"
#include "enemies/perception/shooting_mod_fsm.h"
#include "enemies/perception/stick_script.h"
#include "enemies/perception/wandering_mod_fsm.h"
#include "engine/core/type.h"

namespace tf {

// Abstract types stand here too, such as ShootingModFSM with its pure virtual Shoot.
// ShootingBaseFSM comes before ShootingModFSM and WanderingModFSM before LookModFSM, so a base is
// already registered when its kind follows. A new perception component needs its own line here.
void RegisterPerceptionTypes() {
    Types::Register<NoiseTransmitter>("NoiseTransmitter");
    Types::Register<KillsManager>("KillsManager");
    Types::Register<FieldOfView>("FieldOfView");
    Types::Register<ConeVisual>("ConeVisual");
    Types::Register<ShootingBaseFSM>("ShootingBaseFSM");
    Types::Register<ShootingModFSM>("ShootingModFSM");
    Types::Register<WanderingModFSM>("WanderingModFSM");
    Types::Register<LookModFSM>("LookModFSM");
    Types::Register<BodyPing>("BodyPing");
    Types::Register<AlertEnabler>("AlertEnabler");
    Types::Register<AlertLight>("AlertLight");
    Types::Register<StickScript>("StickScript");
}

}  // namespace tf
