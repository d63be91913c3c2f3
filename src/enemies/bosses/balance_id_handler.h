#pragma once

#include "engine/scene/component.h"

namespace tf {

template <class T>
class Type;

/// Names the row of the balance table that an enemy's modules take their values from.
class BalanceIDHandler : public Component {
public:
    static void Describe(Type<BalanceIDHandler>& type);

    int BalanceId() const { return balanceID; }

    int balanceID = 0;
};

}  // namespace tf
