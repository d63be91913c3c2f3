#pragma once

#include "engine/scene/component.h"

namespace tf {

struct BossBalanceData;
template <class T>
class Type;

/// Names the row of the balance table that an enemy's modules take their values from.
class BalanceIDHandler : public Component {
public:
    static void Describe(Type<BalanceIDHandler>& type);

    int BalanceId() const { return balanceID; }

    /// The row in force for the enemy that `module` belongs to: none when the enemy names no row or
    /// no table is loaded, and none, reported on stderr, when the table has no such row, so that the
    /// module keeps its own values.
    static const BossBalanceData* RowOf(const Component& module);

    int balanceID = 0;
};

}  // namespace tf
