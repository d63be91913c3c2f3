#pragma once

namespace tf {

/// Registers the engine's own component and asset classes with the field table.
void RegisterEngineTypes();

}  // namespace tf
