#pragma once

#include "engine/scene/component.h"

#include <vector>

namespace tf {

template <class T>
class Type;

/// Lists the templates an object may have been made from, for content tools that reconnect an
/// object to its template; the running game does nothing with it.
class TemplateConnectionRecovery : public Component {
public:
    static void Describe(Type<TemplateConnectionRecovery>& type);

    /// Nothing to do while the game runs.
    void Reconnect() {}

    std::vector<Ref<SceneObject>> possibleTemplates;
};

/// The range a tuning field's slider spans in content tools; nothing reads it while the game runs.
struct MinMaxSliderAttribute {
    MinMaxSliderAttribute(float min, float max) : min(min), max(max) {}
    float min;
    float max;
};

}  // namespace tf
