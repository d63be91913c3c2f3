#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tf {

class Material;
class ParticleSystem;

/// The glow that sweeps once over the agent's body when armour is taken: a material laid over the
/// body, moved along by "_Shift" for half a second and then parked far away.
class ArmorGlowScript : public Component {
public:
    static void Describe(Type<ArmorGlowScript>& type);

    void Activate();

    Ref<Material> armsilhuette;
    Ref<ParticleSystem> effect;
    bool appeared = false;
    float shift = 0;

protected:
    void OnFrame() override;

private:
    Routine ActivateRoutine();
};

}  // namespace tf
