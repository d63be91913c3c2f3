#pragma once

#include "engine/content/asset.h"
#include "engine/core/type.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

/// One weapon's magazine size by level (index 0 = level 0).
struct WeaponAmmoData {
    static void Describe(Type<WeaponAmmoData>& type);

    std::string weaponId;
    std::vector<int> ammoPerLevelData;  // magazine size by level
};

/// The magazine sizes of every weapon, as the tuning asset and the remote settings give them.
struct WeaponsAmmoData {
    static void Describe(Type<WeaponsAmmoData>& type);

    /// The list of the first entry for `weaponId`; none when no entry names it.
    const std::vector<int>* GetAmmoInfoByWeaponId(std::string_view weaponId) const;

    /// {"WeaponAmmoData": [{"WeaponId": "...", "AmmoPerLevelData": [6, 9]}, ...]}
    std::string ToJson() const;
    /// Nothing when the text is not that form.
    static std::optional<WeaponsAmmoData> FromJson(std::string_view text);

    std::vector<WeaponAmmoData> weaponAmmoData;
};

/// The built-in table of magazine sizes.
class WeaponAmmoDataSO : public Asset {
public:
    static void Describe(Type<WeaponAmmoDataSO>& type);

    /// Puts the table on the clipboard as JSON, for pasting into the remote settings.
    void ToClipboard() const;

    WeaponsAmmoData weaponsAmmoData;
};

}  // namespace tf
