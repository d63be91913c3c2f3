#pragma once

#include <ostream>

namespace tf {

/// Loads and checks all content of the running application's content folder: the build list, the
/// layers, every scene, template and asset, and that every other file is one that something reads
/// (see `Assets::RegisterReadFiles`). Writes each problem to `out` as "file:line:col: what was
/// expected" and returns 0 only when there is none.
int CheckContent(std::ostream& out);

}  // namespace tf
