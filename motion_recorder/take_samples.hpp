// Reading a take sample by sample: bounds-tested access to per-sample arrays,
// the normalized-time mapping onto the play range and the blend between a
// sample and its successor.
#pragma once

#include <optional>

#include "engine_interface/array.hpp"
#include "engine_interface/maths.hpp"
#include "engine_interface/node.hpp"

namespace motion_recorder {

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

// `iStart` + the nearest integer (halves to even) of `NTime` × the range
// length, the product in single precision.
inline int ntimeSample(int iStart, int samples, float NTime) {
  return iStart + engine::roundToInt(NTime * static_cast<float>(samples - iStart));
}

// How far the clock has gone from sample i toward sample i + 1: the time
// since the last step over the period, limited to [0, 1].
inline float stepFactor(float timeNow, float freq) { return engine::clamp01(timeNow / freq); }

// Sample i blended toward sample i + 1 by `t`; sample i alone where the array
// ends at i. None when the array has no sample i.
inline std::optional<engine::Vec3> blendedSample(const engine::Array<engine::Vec3>& samples, int i,
                                                 float t) {
  const engine::Vec3* a = sampleAt(samples, i);
  if (!a) return std::nullopt;
  const engine::Vec3* b = sampleAt(samples, i + 1);
  return b ? engine::lerp(*a, *b, t) : *a;
}
inline std::optional<engine::Quat> blendedSample(const engine::Array<engine::Quat>& samples, int i,
                                                 float t) {
  const engine::Quat* a = sampleAt(samples, i);
  if (!a) return std::nullopt;
  const engine::Quat* b = sampleAt(samples, i + 1);
  return b ? engine::slerp(*a, *b, t) : *a;
}

}  // namespace motion_recorder
