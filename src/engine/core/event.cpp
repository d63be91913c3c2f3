/*
 * Numbers subscriptions from one shared counter, starting at 1.
 */
#include "engine/core/event.h"

namespace tf::detail {

std::uint64_t NextSubscriptionId() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace tf::detail
