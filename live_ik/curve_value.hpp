// Authored curves as the modifiers read them.
#pragma once

#include "engine_interface/animation/curve.hpp"

namespace live_ik {

// The curve at `time`; an absent curve reads like one without keys, 0.
inline float curveAt(const engine::Ref<engine::Curve>& curve, float time) {
  const engine::Curve* c = curve.get();
  return c ? c->evaluate(time) : 0.0f;
}

}  // namespace live_ik
