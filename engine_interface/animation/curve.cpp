#include "engine_interface/animation/curve.hpp"

#include <cmath>

namespace engine {

void Keyframe::reflect(TypeBuilder<Keyframe>& t) {
  t.field("time", &Keyframe::time, finiteOnly())
      .field("value", &Keyframe::value, finiteOnly())
      .field("inTangent", &Keyframe::inTangent)
      .field("outTangent", &Keyframe::outTangent);
}

void Curve::reflect(TypeBuilder<Curve>& t) { t.field("keys", &Curve::keys); }

float Curve::evaluate(float time) const { return evaluateKeys(keys, time); }

// Stored keys have finite times and values, but code may hand over any: the
// search keeps to the keys whatever their order, so keys out of order or with
// NaN times give some value of a neighbouring segment, never a read past them.
float evaluateKeys(const Array<Keyframe>& keys, float time) {
  const auto& k = keys.items();
  if (k.empty()) return 0.0f;
  if (k.size() == 1 || std::isnan(time) || time <= k.front().time) return k.front().value;
  if (time >= k.back().time) return k.back().value;
  // The segment [lo, hi] with lo's time <= time < hi's, for keys in order.
  std::size_t lo = 0, hi = k.size() - 1;
  while (hi - lo > 1) {
    const std::size_t mid = lo + (hi - lo) / 2;
    (time < k[mid].time ? hi : lo) = mid;
  }
  const Keyframe& a = k[lo];
  const Keyframe& b = k[hi];
  const float dt = b.time - a.time;
  if (!(dt > 0)) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Array<Keyframe> Curve::linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Array<Keyframe>{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

}  // namespace engine
