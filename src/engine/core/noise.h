#pragma once

namespace tf {

/// Smooth 2D gradient noise in [0, 1], 0.5 on every whole-number point. The same point always gives the
/// same value; neighbouring points give close values, with features about one unit across.
float PerlinNoise(float x, float y);

}  // namespace tf
