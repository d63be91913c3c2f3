#pragma once

#include "engine/scene/component.h"

namespace tf {

/// The ears of the game, usually on the camera: spatial sources are heard from its place and turn.
/// The first active one counts; with none, the listener stands at the origin looking along +z.
class AudioListener final : public Component {
public:
    static void Describe(Type<AudioListener>& type);
    /// The listener that counts now, or nullptr.
    static AudioListener* Current();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
