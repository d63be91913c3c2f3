#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"

#include <vector>

namespace tf {

class SimpleTrigger;

/// Raises one of its triggers when an animation event calls `Activate` with its index.
class TriggerOnAnimationEvent : public Component {
public:
    static void Describe(Type<TriggerOnAnimationEvent>& type);

    /// Raises `triggers[n]`; an index outside the list is a fault of the scene.
    void Activate(int n);

    std::vector<Ref<SimpleTrigger>> triggers;
};

/// Raises `triggers[i]` in every frame in which key `buttons[i]` meets `pTypes[i]`; the three lists
/// run in parallel.
class TriggerOnButton : public Component {
public:
    enum class PressType {
        OnPress = 0,    // the key went down this frame
        OnHold = 1,     // the key is down
        OnRelease = 2,  // the key went up this frame
        OnNotHold = 3,  // the key is not down
    };

    static void Describe(Type<TriggerOnButton>& type);

    std::vector<PressType> pTypes;
    std::vector<Ref<SimpleTrigger>> triggers;
    std::vector<Key> buttons;

protected:
    void OnFrame() override;
};

}  // namespace tf
