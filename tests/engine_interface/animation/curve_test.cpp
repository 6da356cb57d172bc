// Evaluation of authored curves.
#include "engine_interface/animation/curve.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

struct CurveCase {
  std::string name;
  std::vector<Keyframe> keys;
  float time;
  float expected;
};

Array<Keyframe> keysOf(const std::vector<Keyframe>& k) { return Array<Keyframe>(k); }

// Keys are {time, value, inTangent, outTangent}.
const std::vector<Keyframe> kEaseInOut{{0, 0, 0, 0}, {1, 1, 0, 0}};
const std::vector<Keyframe> kThreeKeys{{0, 0, 0, 0}, {1, 10, 0, 0}, {3, 20, 0, 0}};
const std::vector<Keyframe> kBump{{0, 0, 0, 1}, {1, 0, -1, 0}};
const std::vector<Keyframe> kSteep{{0, 0, 0, 2}, {2, 0, 5, 0}};

TEST(CurveTest, EvaluatesKeysByCubicHermiteAndHoldsTheEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<CurveCase> cases{
      {"no keys give 0", {}, 0.7f, 0},
      {"one key everywhere", {{2, 5, 3, 3}}, -10, 5},
      {"one key after it", {{2, 5, 3, 3}}, 10, 5},
      {"before the first key", kThreeKeys, -1, 0},
      {"after the last key", kThreeKeys, 4, 20},
      {"NaN time reads the first value", kThreeKeys, nan, 0},
      {"on a key", kThreeKeys, 1, 10},
      {"middle of a wide segment", kThreeKeys, 2, 15},
      {"flat tangents ease in", kEaseInOut, 0.25f, 0.15625f},
      {"flat tangents at the middle", kEaseInOut, 0.5f, 0.5f},
      // h10 * out(a) + h11 * in(b) with h10 = 0.125, h11 = -0.125.
      {"tangents shape the middle", kBump, 0.5f, 0.25f},
      // Tangents are per unit of time: over a 2 s segment they count twice.
      {"tangents scale with the segment", kSteep, 1, 2 * 0.125f * 2 - 2 * 0.125f * 5},
  };
  for (const CurveCase& c : cases) {
    Curve curve;
    curve.keys = keysOf(c.keys);
    EXPECT_NEAR(curve.evaluate(c.time), c.expected, 1e-5f) << c.name;
  }
}

// Keys that no stored curve holds but code may hand over: the search must keep
// to the keys (the sanitizers see a read past them) and, the tangents being
// flat, give a value within the keys' values.
TEST(CurveTest, KeysOutOfOrderOrWithNaNTimesEvaluateWithinTheKeys) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<Keyframe>> keySets{
      {{nan, 1, 0, 0}},
      {{0, 1, 0, 0}, {nan, 2, 0, 0}, {2, 3, 0, 0}},
      {{nan, 1, 0, 0}, {1, 2, 0, 0}, {2, 3, 0, 0}},
      {{0, 1, 0, 0}, {1, 2, 0, 0}, {nan, 3, 0, 0}},
      {{nan, 1, 0, 0}, {nan, 2, 0, 0}, {nan, 3, 0, 0}, {nan, 4, 0, 0}},
      {{3, 1, 0, 0}, {2, 2, 0, 0}, {1, 3, 0, 0}, {0, 4, 0, 0}},
      {{0, 1, 0, 0}, {5, 2, 0, 0}, {1, 3, 0, 0}, {4, 4, 0, 0}, {2, 5, 0, 0}},
  };
  for (std::size_t set = 0; set < keySets.size(); ++set) {
    Curve curve;
    curve.keys = keysOf(keySets[set]);
    const auto [lowest, highest] =
        std::minmax_element(keySets[set].begin(), keySets[set].end(),
                            [](const Keyframe& a, const Keyframe& b) { return a.value < b.value; });
    for (float t : {-inf, -1.0f, 0.0f, 0.5f, 1.0f, 1.5f, 2.5f, 4.5f, 10.0f, inf, nan}) {
      const float v = curve.evaluate(t);
      EXPECT_GE(v, lowest->value) << "key set " << set << " at " << t;
      EXPECT_LE(v, highest->value) << "key set " << set << " at " << t;
    }
  }
}

TEST(CurveTest, LinearPairIsAStraightLineAndFlatOutside) {
  Curve curve;
  curve.keys = Curve::linear(1, 2, 3, 8);
  for (float t : {1.0f, 1.5f, 2.0f, 2.75f, 3.0f})
    EXPECT_NEAR(curve.evaluate(t), 2 + 3 * (t - 1), 1e-5f);
  EXPECT_FLOAT_EQ(curve.evaluate(0), 2);
  EXPECT_FLOAT_EQ(curve.evaluate(4), 8);

  Curve flat;
  flat.keys = Curve::linear(1, 4, 1, 9);
  EXPECT_FLOAT_EQ(flat.evaluate(1), 4);
  EXPECT_FLOAT_EQ(flat.evaluate(2), 9);
}

}  // namespace
}  // namespace engine
