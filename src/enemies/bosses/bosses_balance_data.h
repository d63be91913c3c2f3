#pragma once

#include "engine/content/asset.h"

#include <string_view>
#include <vector>

namespace tf {

template <class T>
class Type;

/// One row of the boss and guard balance: the values a module takes over when its enemy names
/// the row by number.
struct BossBalanceData {
    static void Describe(Type<BossBalanceData>& type);

    float damage = 0;
    float visionDistance = 0;
    float visionAngle = 0;
    float rotationTime = 0;  // s
    float lookTime = 0;      // s
    float walkSpeedBase = 0;
};

/// The balance table, rows addressed by their position.
struct BossesBalanceData {
    static void Describe(Type<BossesBalanceData>& type);

    /// Reads the remote form, `{"bossBalanceData": [{"damage": 1, ...}, ...]}`; a key missing from a
    /// row reads as 0. Throws `JsonError` for text that is not JSON or not of this form.
    static BossesBalanceData FromJson(std::string_view text);

    /// The row at `i`; throws `std::out_of_range` for a position outside the table.
    const BossBalanceData& GetData(int i) const;

    std::vector<BossBalanceData> bossBalanceData;
};

/// The built-in balance table, in force until the remote settings carry one.
class BossesBalanceDataSO : public Asset {
public:
    static void Describe(Type<BossesBalanceDataSO>& type);

    BossesBalanceData bossesBalanceData;
};

}  // namespace tf
