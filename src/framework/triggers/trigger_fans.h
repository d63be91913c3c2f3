#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace tf {

class SimpleTrigger;

/// A raise of `input` raises every trigger of `output`, in order.
class TriggerToTriggers : public Component {
public:
    static void Describe(Type<TriggerToTriggers>& type);

    void Relay();

    Ref<SimpleTrigger> input;
    std::vector<Ref<SimpleTrigger>> output;

protected:
    void OnStart() override;
};

/// A raise of any trigger of `input` raises `output`.
class TriggersToTrigger : public Component {
public:
    static void Describe(Type<TriggersToTrigger>& type);

    void Relay();

    std::vector<Ref<SimpleTrigger>> input;
    Ref<SimpleTrigger> output;

protected:
    void OnStart() override;
};

}  // namespace tf
