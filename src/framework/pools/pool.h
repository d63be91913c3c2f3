#pragma once

namespace tf {

/// The kinds of pool a template can ask for; `None` is made and destroyed as usual.
enum class Pool { None = 0, Entities = 1, Decals = 2, Projectiles = 3, Audio = 4 };

}  // namespace tf
