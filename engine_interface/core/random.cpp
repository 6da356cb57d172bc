#include "engine_interface/core/random.hpp"

#include <utility>

namespace engine {

Random::Random() : Random(kDefaultSeed) {}

Random::Random(std::uint64_t seed) : engine_(seed) {}

void Random::seed(std::uint64_t seed) { engine_.seed(seed); }

void Random::setSource(Source source) { source_ = std::move(source); }

std::uint64_t Random::next() { return source_ ? source_() : engine_(); }

int Random::range(int minInclusive, int maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  // span is in [1, 2^32], so both partial products below fit in 64 bits.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
  const std::uint64_t r = next();
  // High 64 bits of r * span, that is floor(r * span / 2^64), in [0, span).
  const std::uint64_t low = (r & 0xFFFFFFFFu) * span;
  const std::uint64_t high = (r >> 32) * span + (low >> 32);
  const std::uint64_t offset = high >> 32;
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(offset));
}

float Random::value01() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

float Random::rangeFloat(float a, float b) { return a + (b - a) * value01(); }

}  // namespace engine
