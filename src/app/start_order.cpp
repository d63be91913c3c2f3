#include "app/start_order.h"

#include "engine/core/type.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace tf::app {
namespace {

// Rows are added by the subsystems as their classes arrive; every row says why it is there.
constexpr std::array kTable{
    StartOrderRow{"GenerateMe", -1000,
                  "gives its tree its own copies of shared assets before the tree's components use them"},
    StartOrderRow{"RemoteConfigInitter", 100, "switches the guards' cones once the guards have started"},
};

}  // namespace

std::span<const StartOrderRow> StartOrderTable() {
    return kTable;
}

void ApplyStartOrder(std::span<const StartOrderRow> table) {
    for (const StartOrderRow& row : table) {
        const TypeInfo* type = Types::Find(row.type);
        if (!type)
            throw std::logic_error(fmt::format("the start-order table names {}, which is not registered", row.type));
        const_cast<TypeInfo*>(type)->startOrder = row.order;
    }
}

}  // namespace tf::app
