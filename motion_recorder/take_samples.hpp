// Reading a take sample by sample: bounds-tested access to per-sample arrays,
// the normalized-time mapping onto the play range and the blend between a
// sample and its successor.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/node.hpp"

namespace motion_recorder {

// Whether a rotation is taken relative to the parent or in the world.
enum class Space { Local, World };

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

// Zero of either sign in all four components, tested on the bits at once:
// commits scan a whole take's rotations for it every frame.
inline bool allZero(const engine::Quat& q) {
  const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
  return ((bits(q.x) | bits(q.y) | bits(q.z) | bits(q.w)) << 1) == 0;
}

// A slot's sample k is filled once sampling or a commit has written it. The
// arrays are allocated with all-zero rotations, which no written rotation
// is, so the rotation tells: an unfilled sample (the one past a trimmed
// range, or one the recording never reached) holds the origin and no turn.
inline bool filledAt(const engine::Array<engine::Quat>& rotations, int k) {
  const engine::Quat* q = sampleAt(rotations, k);
  return q && !allZero(*q);
}

// Sample k of a slot stays unfilled through a commit while the recorded
// sample is unfilled and its curve point still holds the pose the build gave
// it: the recorded position and, where the slot's points take the recorded
// turn (`turned`), no turn. A nudge, copy, reshape or drag that moves or turns
// the point fills the sample with what it put there.
//
// Commits test every unfilled sample's point each frame, and most such points
// hold the build's identity bit for bit: that exact match answers before the
// tolerant compare, a double-precision angle, and gives the same answer.
inline bool holdsUnfilledBuild(const engine::Node& point, engine::Vec3 recordedPosition,
                               bool turned) {
  if (!engine::approxEqual(point.position(), recordedPosition)) return false;
  if (!turned) return true;
  const engine::Quat rotation = point.rotation();
  return rotation == engine::identity() || engine::approxEqual(rotation, engine::identity());
}

// How a sample plays: alone, or blended toward its successor by `t`.
struct Blend {
  bool on = false;
  float t = 0;
};
inline Blend blendBy(float t) { return {true, t}; }

// Sample i of a slot's `values` as played, `rotations` telling which samples
// are filled: blended toward sample i + 1 when the blend is on, alone where
// sample i + 1 is unfilled or past the array's end. None when sample i is
// unfilled or missing, so nothing is written from it.
template <class T>
std::optional<T> playedSample(const engine::Array<T>& values,
                              const engine::Array<engine::Quat>& rotations, int i, Blend blend) {
  const T* a = sampleAt(values, i);
  if (!a || !filledAt(rotations, i)) return std::nullopt;
  const T* b = blend.on && filledAt(rotations, i + 1) ? sampleAt(values, i + 1) : nullptr;
  return b ? blendOf(*a, *b, blend.t) : *a;
}

// The curve point of sample k where the slot's sample k is filled, or null.
inline engine::Node* filledPointAt(const engine::Array<engine::Ref<engine::Node>>& points,
                                   const engine::Array<engine::Quat>& rotations, int k) {
  return filledAt(rotations, k) ? pointAt(points, k) : nullptr;
}

}  // namespace motion_recorder
