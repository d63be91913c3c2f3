/*
 * Removes an offer variant by pointer and lays out empty card slots.
 */
#include "economy/offers/shop_pool.h"

#include <algorithm>

namespace tf {

void ProposalPool::RemoveVariant(PlayerItem* item) {
    const auto at = std::find(variants.begin(), variants.end(), item);
    if (at != variants.end()) variants.erase(at);
}

void ShopPool::Build(int size) {
    poolSize = size;
    // A negative size yields no slots.
    items.assign(static_cast<std::size_t>(std::max(size, 0)), nullptr);
}

}  // namespace tf
