#pragma once

#include "engine/content/asset.h"
#include "engine/scene/component.h"

namespace tf {

/// A level's marker of the flow; it holds nothing and does nothing.
class LevelFlow : public Component {};

/// An asset kind of the flow that holds nothing; kept so that content may name it.
class LevelLoader : public Asset {};

}  // namespace tf
