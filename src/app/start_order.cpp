#include "app/start_order.h"

#include "engine/core/type.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace tf::app {
namespace {

// Rows are added by the subsystems as their classes arrive; every row says why it is there.
constexpr std::array<StartOrderRow, 0> kTable{};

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
