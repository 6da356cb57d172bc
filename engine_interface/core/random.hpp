// The engine's one random source. Deterministic for a given seed on every
// platform: the generator is std::mt19937_64, whose output the standard fixes,
// and every reduction to a range is done here rather than by library
// distributions. Not thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace engine {

class Random {
 public:
  // Source of raw 64-bit values that can stand in for the generator in tests.
  using Source = std::function<std::uint64_t()>;

  static constexpr std::uint64_t kDefaultSeed = 5489;

  Random();
  explicit Random(std::uint64_t seed);

  // Restarts the built-in generator from `seed`. A source set with setSource
  // stays in effect.
  void seed(std::uint64_t seed);

  // Replaces the built-in generator; an empty function goes back to it.
  void setSource(Source source);

  // Next raw 64-bit value.
  std::uint64_t next();

  // Integer in [minInclusive, maxInclusive]; the bounds are swapped when max < min.
  // One raw value per call, mapped by multiply-and-shift, so a raw 0 gives the low
  // bound and a raw 2^64 - 1 the high one (bias below 2^-32 for any range).
  int range(int minInclusive, int maxInclusive);

  // Float in [0, 1), on a grid of 2^-24 (the top 24 bits of one raw value).
  float value01();

  // Float between a and b: a + (b - a) * value01(), so a is reachable and b only
  // through rounding.
  float rangeFloat(float a, float b);

 private:
  std::mt19937_64 engine_;
  Source source_;
};

}  // namespace engine
