#pragma once

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"

namespace tf {

class Material;
class ParticleSystem;

/// Lays a blue silhouette over the agent's body, once per call; started from content.
class Freezingg : public Component {
public:
    static void Describe(Type<Freezingg>& type);
    void Activate();

    Ref<Material> bluesilhuette;
    Ref<ParticleSystem> effect;

private:
    Routine Appear();
    bool appeared_ = false;
    float shift_ = 0;
};

/// Flashes a material's main colour and lets it settle; started from content.
class GlowScr : public Component {
public:
    static void Describe(Type<GlowScr>& type);
    void Activate();

    Ref<Material> suluet;
    Color tarColor = Color(1, 1, 1, 1);
    Color endColor = Color(1, 1, 1, 1);
    Ref<ParticleSystem> effect;

private:
    Routine Flash();
};

}  // namespace tf
