/*
 * Checks the seeded random generator at two levels: the raw 64-bit stream from next(), and the
 * reductions that turn a raw value into an int in a range or a float. The reduction tests mostly
 * replace the source through setSource, so a chosen raw number passes through range, value01 or
 * rangeFloat and the result can be worked out by hand. Setting an empty source hands control back
 * to the built-in generator.
 */
#include "engine_interface/core/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

constexpr std::uint64_t kMaxRaw = UINT64_MAX;
// 2^63 is half of the 2^64 raw values, so it is the first one to land in the upper half of a
// range.
constexpr std::uint64_t kHalfRaw = std::uint64_t{1} << 63;

// Pinned outputs: the generator is fixed by the standard and the reductions are
// our own, so these hold on every platform and library.
TEST(Random, OutputIsPinnedForASeed) {
  Random standard;  // default seed: the standard fixes the 10000th value
  std::uint64_t raw = 0;
  for (int i = 0; i < 10000; ++i) raw = standard.next();
  EXPECT_EQ(9981545732273789042ull, raw);

  Random ints(20240601);
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(ints.range(-50, 50));
  EXPECT_EQ((std::vector<int>{-39, -32, -34, 35, -41, 26, -7, 1}), drawn);

  Random floats(7);
  EXPECT_EQ(0.754385293f, floats.value01());
  EXPECT_EQ(0.949301183f, floats.value01());
  EXPECT_EQ(0.117414236f, floats.value01());
}

TEST(Random, SeedRestartsTheSequence) {
  Random a(123);
  Random b(123);
  Random c(124);
  std::vector<std::uint64_t> first;
  for (int i = 0; i < 5; ++i) {
    first.push_back(a.next());
    EXPECT_EQ(first.back(), b.next());
  }
  EXPECT_NE(first[0], c.next());
  a.seed(123);
  for (std::uint64_t v : first) EXPECT_EQ(v, a.next());
}

TEST(Random, RangeMapsRawValuesMonotonically) {
  struct Case {
    std::uint64_t raw;
    int min, max, expected;
  };
  // The results agree with min + floor(raw * width / 2^64), where width is max - min + 1. Half of
  // the raw range over 0..9 gives 10 / 2 = 5, while one less than half over 0..1 stays at 0.
  // INT_MIN..INT_MAX has a width of 2^32, which does not fit in 32 bits; half of it, 2^31 above
  // INT_MIN, is 0.
  const Case cases[] = {
      {0, 1, 6, 1},
      {kMaxRaw, 1, 6, 6},
      {kHalfRaw, 0, 1, 1},
      {kHalfRaw - 1, 0, 1, 0},
      {kHalfRaw, 0, 9, 5},
      {0, INT_MIN, INT_MAX, INT_MIN},
      {kMaxRaw, INT_MIN, INT_MAX, INT_MAX},
      {kHalfRaw, INT_MIN, INT_MAX, 0},
      {kMaxRaw, -3, -3, -3},
      {0, 6, 1, 1},  // bounds swapped
      {kMaxRaw, 6, 1, 6},
  };
  Random random;
  for (const Case& c : cases) {
    random.setSource([raw = c.raw] { return raw; });
    EXPECT_EQ(c.expected, random.range(c.min, c.max)) << c.raw << " in " << c.min << ".." << c.max;
  }
}

TEST(Random, RangeStaysInBoundsAndReachesEveryValue) {
  Random random(99);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = random.range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(8u, seen.size());
}

TEST(Random, Value01IsHalfOpen) {
  Random random;
  random.setSource([] { return std::uint64_t{0}; });
  EXPECT_EQ(0.0f, random.value01());
  random.setSource([] { return kMaxRaw; });
  // This is 1 - 2^-24, the greatest float below 1. Converting the largest raw value straight to a
  // float fraction would round up to 1 and break the half-open range.
  EXPECT_EQ(1.0f - 1.0f / 16777216.0f, random.value01());
  random.setSource([] { return kHalfRaw; });
  EXPECT_EQ(0.5f, random.value01());
  EXPECT_EQ(3.0f, random.rangeFloat(2, 4));

  random.setSource({});
  for (int i = 0; i < 1000; ++i) {
    const float v = random.value01();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}

TEST(Random, ReplacedSourceLeavesTheGeneratorWhereItWas) {
  Random reference(5);
  const std::uint64_t first = reference.next();
  const std::uint64_t second = reference.next();

  Random random(5);
  EXPECT_EQ(first, random.next());
  std::uint64_t counter = 10;
  random.setSource([&counter] { return counter++; });
  EXPECT_EQ(10u, random.next());
  EXPECT_EQ(11u, random.next());
  random.setSource({});
  // The two draws from the replacement took nothing from the built-in sequence.
  EXPECT_EQ(second, random.next());

  // seed() while replaced restarts the built-in generator but the source stays in charge.
  random.setSource([&counter] { return counter++; });
  random.seed(5);
  EXPECT_EQ(12u, random.next());
  random.setSource({});
  EXPECT_EQ(first, random.next());
}

}  // namespace
}  // namespace engine
