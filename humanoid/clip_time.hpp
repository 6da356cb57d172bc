// The normalized clip time: the fractional part of a state's normalized time,
// with its sign (2.75 gives 0.75, 3.0 gives 0, -1.25 gives -0.25).
#pragma once

#include "engine_interface/core/maths.hpp"

namespace humanoid {

inline float normalizedClipTime(float rawNormalizedTime) {
  return engine::truncRemainder(rawNormalizedTime);
}

}  // namespace humanoid
