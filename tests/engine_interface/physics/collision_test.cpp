// Overlap and ray tests of collider shapes.
#include "engine_interface/physics/collision.hpp"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Takes half extents, not full sizes, so {0.5, 0.5, 0.5} is a box of side 1. The rotation comes
// last so that it can default to none, unlike its place in OrientedBox.
OrientedBox box(Vec3 center, Vec3 half, Quat rotation = identity()) {
  return OrientedBox{center, rotation, half};
}

TEST(CollisionTest, OverlapCases) {
  struct Case {
    std::string name;
    Shape a, b;
    bool expected;
  };
  const Vec3 unit(0.5f, 0.5f, 0.5f);
  const Quat yaw45 = euler(0, 45, 0);
  // Touching counts as overlap: two unit boxes 1 apart meet. With one turned by 45 degrees the
  // reach is 0.5 + 0.7071 = 1.2071, so 1.2 overlaps and 1.25 does not. In the last case the
  // sphere's centre is 0.7071 out along the diagonal, but the turned box has a face there at 0.5,
  // leaving a gap of 0.2071 against a radius of 0.05.
  const std::vector<Case> cases{
      {"boxes apart", box({0, 0, 0}, unit), box({1.1f, 0, 0}, unit), false},
      {"boxes touching", box({0, 0, 0}, unit), box({1, 0, 0}, unit), true},
      {"box inside box", box({0, 0, 0}, {5, 5, 5}), box({1, 1, 1}, unit), true},
      // The turned box reaches 0.707 toward the other.
      {"turned corner reaches", box({0, 0, 0}, unit), box({1.2f, 0, 0}, unit, yaw45), true},
      {"turned corner short", box({0, 0, 0}, unit), box({1.25f, 0, 0}, unit, yaw45), false},
      {"spheres apart", Sphere{{0, 0, 0}, 1}, Sphere{{2.5f, 0, 0}, 1}, false},
      {"spheres touching", Sphere{{0, 0, 0}, 1}, Sphere{{2, 0, 0}, 1}, true},
      // The nearest point of the box is its edge at distance sqrt(0.5) = 0.7071.
      {"sphere short of an edge", box({0, 0, 0}, {1, 1, 1}), Sphere{{1.5f, 1.5f, 0}, 0.70f}, false},
      {"sphere over an edge", Sphere{{1.5f, 1.5f, 0}, 0.71f}, box({0, 0, 0}, {1, 1, 1}), true},
      {"sphere inside a box", box({0, 0, 0}, {3, 3, 3}), Sphere{{1, 0, 0}, 0.1f}, true},
      {"sphere by a turned box", box({0, 0, 0}, unit, yaw45), Sphere{{0.5f, 0, 0.5f}, 0.05f},
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.expected) << c.name;
    EXPECT_EQ(overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
  }
}

// Bits 0, 1 and 2 of the index choose the sign of x, y and z, so index 5 (binary 101) is the
// corner +x, -y, +z. Corners whose indices differ in one bit share an edge, which edgesMeet relies
// on.
std::array<Vec3, 8> corners(const OrientedBox& b) {
  std::array<Vec3, 8> out;
  for (int i = 0; i < 8; ++i) {
    const Vec3 s(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    out[i] = b.center + rotate(b.rotation, s * b.halfExtents);
  }
  return out;
}

// Two convex solids meet exactly when an edge of one meets the other.
bool edgesMeet(const OrientedBox& a, const OrientedBox& b) {
  const auto c = corners(a);
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4}) {
      // Takes each edge only from its end with the bit clear, giving 8 * 3 / 2 = 12 edges.
      if (i & bit) continue;
      const Vec3 from = c[i], to = c[i | bit];
      const auto t = intersect(Ray{from, normalized(to - from)}, b);
      // The ray runs on past the far corner, so a hit counts only within the edge's length. The
      // normalized direction makes t a length that can be compared with that distance.
      if (t && *t <= distance(from, to)) return true;
    }
  return false;
}

TEST(CollisionTest, BoxOverlapAgreesWithEdgeCrossingsForTurnedBoxes) {
  // A fixed seed makes the numbered pairs repeat from run to run with the same build.
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> coord(-2, 2), half(0.1f, 1.5f), angle(0, 360);
  int overlapping = 0;
  for (int n = 0; n < 2000; ++n) {
    const OrientedBox a =
        box({coord(gen), coord(gen), coord(gen)}, {half(gen), half(gen), half(gen)},
            euler(angle(gen), angle(gen), angle(gen)));
    const OrientedBox b =
        box({coord(gen), coord(gen), coord(gen)}, {half(gen), half(gen), half(gen)},
            euler(angle(gen), angle(gen), angle(gen)));
    // Both directions are needed: when b lies wholly inside a, no edge of a meets b, but b's edges
    // start inside a and hit at distance 0.
    const bool expected = edgesMeet(a, b) || edgesMeet(b, a);
    overlapping += expected;
    ASSERT_EQ(overlaps(a, b), expected) << "pair " << n;
  }
  // Keeps the sample mixed, so that agreement is tested on many overlapping and many separate
  // pairs.
  EXPECT_GT(overlapping, 400);
  EXPECT_LT(overlapping, 1600);
}

TEST(CollisionTest, RayMeetsTheFirstPointOfAShape) {
  struct Case {
    std::string name;
    Ray ray;
    Shape shape;
    std::optional<float> expected;
  };
  const Vec3 unit(0.5f, 0.5f, 0.5f);
  const std::vector<Case> cases{
      {"box ahead", Ray{{0, 0, 0}, {0, 0, 1}}, box({0, 0, 5}, unit), 4.5f},
      {"box behind", Ray{{0, 0, 0}, {0, 0, -1}}, box({0, 0, 5}, unit), std::nullopt},
      {"starts inside a box", Ray{{0, 0, 5}, {1, 0, 0}}, box({0, 0, 5}, unit), 0.0f},
      {"parallel beside a box", Ray{{0, 0.6f, 0}, {0, 0, 1}}, box({0, 0, 5}, unit), std::nullopt},
      // The box turned 45 degrees presents its edge at 5 - 0.7071.
      {"turned box", Ray{{0, 0, 0}, {0, 0, 1}}, box({0, 0, 5}, unit, euler(0, 45, 0)),
       5 - 0.70711f},
      {"sphere ahead", Ray{{0, 0, 0}, {1, 0, 0}}, Sphere{{4, 0, 0}, 1}, 3.0f},
      {"sphere missed", Ray{{0, 0, 0}, {1, 0, 0}}, Sphere{{4, 1.5f, 0}, 1}, std::nullopt},
      {"sphere behind", Ray{{0, 0, 0}, {1, 0, 0}}, Sphere{{-4, 0, 0}, 1}, std::nullopt},
      {"starts inside a sphere", Ray{{4, 0.5f, 0}, {1, 0, 0}}, Sphere{{4, 0, 0}, 1}, 0.0f},
  };
  for (const Case& c : cases) {
    const auto t = intersect(c.ray, c.shape);
    // Stops the test on a mismatch, so both optionals hold a value when they are dereferenced
    // below.
    ASSERT_EQ(t.has_value(), c.expected.has_value()) << c.name;
    if (t) {
      EXPECT_NEAR(*t, *c.expected, 1e-5f) << c.name;
    }
  }
}

}  // namespace
}  // namespace engine
