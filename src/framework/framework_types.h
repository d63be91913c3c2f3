#pragma once

namespace tf {

/// Registers the framework's component classes and enumerations with the field table.
void RegisterFrameworkTypes();

}  // namespace tf
