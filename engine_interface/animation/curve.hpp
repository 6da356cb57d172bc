// Authored curves: keyframes with tangents, evaluated by cubic Hermite
// interpolation. Before the first key the curve holds the first value, after
// the last key the last value; no keys give 0.
#pragma once

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  static void reflect(TypeBuilder<Keyframe>& t);
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// Evaluates keys in ascending time by the rule above; shared by curve assets
// and the curves that clips keep inline.
float evaluateKeys(const Array<Keyframe>& keys, float time);

class Curve : public Asset {
 public:
  // Keys in ascending time with finite times and values, as scene files and
  // the panel require; other keys evaluate to some key's neighbourhood, safely.
  Array<Keyframe> keys;

  static void reflect(TypeBuilder<Curve>& t);
  static const AssetKind& kind() { return assetKind<Curve>("curve"); }

  float evaluate(float time) const;
  // A straight line from (t0, v0) to (t1, v1).
  static Array<Keyframe> linear(float t0, float v0, float t1, float v1);
};

}  // namespace engine
