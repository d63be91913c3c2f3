#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

#include <vector>

namespace tf {

/// Gives an enemy its hit and death sounds, from its damage receiver's events.
class SoundsOnDamage : public Component {
public:
    static void Describe(Type<SoundsOnDamage>& type);

protected:
    void OnStart() override;
};

/// An older per-object player of its own clips; switched off for the whole game.
class SoundPlayer : public Component {
public:
    struct Sound {
        static void Describe(Type<Sound>& type);
        Ref<AudioClip> clip;
        float volume = 1;
        float pitch = 1;
    };

    static void Describe(Type<SoundPlayer>& type);

    /// Nothing while sounds are disabled, which they always are.
    void PlaySound(int n);
    static constexpr bool disableSounds = true;

    std::vector<Sound> sounds;

protected:
    void OnCreate() override;

private:
    Ref<AudioSource> _source;
};

}  // namespace tf
