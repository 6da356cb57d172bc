// Reading a take sample by sample: bounds-tested access to per-sample arrays,
// the normalized-time mapping onto the play range and the blend between a
// sample and its successor.
#pragma once

#include <algorithm>
#include <limits>
#include <optional>

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/node.hpp"

namespace motion_recorder {

// Whether a rotation is taken relative to the parent or in the world.
enum class Space { local, world };

// The element at `k`, or null when `k` lies outside the array.
template <class T>
const T* sampleAt(const engine::Array<T>& samples, int k) {
  return k >= 0 && k < samples.length() ? &samples[k] : nullptr;
}

// The live curve point at `k`, or null.
inline engine::Node* pointAt(const engine::Array<engine::Ref<engine::Node>>& points, int k) {
  const engine::Ref<engine::Node>* point = sampleAt(points, k);
  return point ? point->get() : nullptr;
}

// Index arithmetic on the play range is done in 64 bits, so stored or
// slider-written extremes cannot overflow.
inline long long lastSample(int samples) { return static_cast<long long>(samples) - 1; }
inline long long rangeLength(int iStart, int samples) {
  return static_cast<long long>(samples) - iStart;
}

// `iStart` + the nearest integer (halves to even) of `NTime` × the range
// length, the product in single precision.
inline int ntimeSample(int iStart, int samples, float NTime) {
  const float offset = NTime * static_cast<float>(rangeLength(iStart, samples));
  return static_cast<int>(
      std::clamp<long long>(iStart + static_cast<long long>(engine::roundToInt(offset)),
                            std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// How far the clock has gone from sample i toward sample i + 1: the time
// since the last step over the period, limited to [0, 1].
inline float stepFactor(float timeNow, float freq) { return engine::clamp01(timeNow / freq); }

// Positions blend linearly, rotations spherically; the factor is limited to [0, 1].
inline engine::Vec3 blendOf(engine::Vec3 a, engine::Vec3 b, float t) {
  return engine::lerp(a, b, t);
}
inline engine::Quat blendOf(engine::Quat a, engine::Quat b, float t) {
  return engine::slerp(a, b, t);
}

// How a sample plays: alone, or blended toward its successor by `t`.
struct Blend {
  bool on = false;
  float t = 0;
};
inline Blend blendBy(float t) { return {true, t}; }

// Sample i as played: blended toward sample i + 1 when the blend is on,
// alone where the array ends at i. None when the array has no sample i.
template <class T>
std::optional<T> playedSample(const engine::Array<T>& samples, int i, Blend blend) {
  const T* a = sampleAt(samples, i);
  if (!a) return std::nullopt;
  const T* b = blend.on ? sampleAt(samples, i + 1) : nullptr;
  return b ? blendOf(*a, *b, blend.t) : *a;
}

}  // namespace motion_recorder
