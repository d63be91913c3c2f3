#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace tf {

/// The row of offer cards on an offer screen.
class UIShopWidget : public Component {
public:
    /// An item of the cards now shown has already been taken; cleared whenever the cards are built.
    static inline PerRun<bool> cardChosen;
};

}  // namespace tf
