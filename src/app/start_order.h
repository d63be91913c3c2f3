#pragma once

#include <span>
#include <string_view>

namespace tf::app {

/// One row of the start-order table: lower orders wake, start and run their frame hooks first.
struct StartOrderRow {
    std::string_view type;
    int order;
    std::string_view reason;
};

/// The game's table, in src/app/start_order.cpp.
std::span<const StartOrderRow> StartOrderTable();

/// Gives each registered class its order; a row naming a class that is not registered is an
/// error, so the table cannot drift from the code.
void ApplyStartOrder(std::span<const StartOrderRow> table);

}  // namespace tf::app
