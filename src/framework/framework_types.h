#pragma once

#include <string>
#include <vector>

namespace tf {

/// Registers the framework's component classes and enumerations with the field table.
void RegisterFrameworkTypes();

/// The names of the classes that `RegisterFrameworkTypes` has put in the field table, in the order
/// it registered them; empty before the first call.
const std::vector<std::string>& FrameworkTypeNames();

}  // namespace tf
