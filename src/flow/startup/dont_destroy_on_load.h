#pragma once

#include "engine/scene/component.h"

namespace tf {

/// Keeps its object alive across scene loads.
class DontDestroyOnLoad : public Component {
protected:
    void OnCreate() override;
};

}  // namespace tf
