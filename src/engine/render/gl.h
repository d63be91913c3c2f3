#pragma once

// The OpenGL ES 3 headers, for the drawing code of this folder only.
#include <GLES3/gl3.h>

#include <cstdint>

namespace tf::gl {

/// Counts drawing contexts: GPU objects remember the one they were made in and are only deleted
/// while it still exists. 0 means there is none.
std::uint64_t ContextGeneration();
void BeginContext();
void EndContext();

/// Drains the error flags; returns the first error seen, or GL_NO_ERROR.
GLenum TakeError();

}  // namespace tf::gl
