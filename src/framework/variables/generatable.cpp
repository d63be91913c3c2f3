/*
 * Copies an asset under a name that shows its user: "_Health" cloned for "Orc" becomes "_Health
 * [Orc]".
 */
#include "framework/variables/generatable.h"

#include "engine/core/type.h"

namespace tf {

void GeneratableAsset::Describe(Type<GeneratableAsset>&) {}

IGeneratable* GeneratableAsset::GetClone(const std::string& generatedName) {
    return &Assets::Clone(*this, name() + " [" + generatedName + "]");
}

Asset* AsAsset(IGeneratable* generatable) {
    // IGeneratable is not derived from Asset, so only a runtime cast can get from one base of the
    // object to the other; a null pointer stays null.
    return dynamic_cast<Asset*>(generatable);
}

}  // namespace tf
