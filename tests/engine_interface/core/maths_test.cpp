/*
 * Pins the conventions and edge cases of the maths functions, mostly through tables of inputs and
 * expected results run in a loop. Rotations are compared in two ways: by what they do to a vector,
 * or with approxEqual and angleBetween, which look at the rotation as a whole. Exact equality is
 * kept for results that must not vary at all, such as fallbacks, clamped ends and repeated calls.
 * Zero, NaN, infinite and overflowing inputs appear throughout, since the functions promise a
 * defined answer for them.
 */
#include "engine_interface/core/maths.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/vector_expect.hpp"

namespace engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The axes that the rotation tests are phrased in: x right, y up, z forward, with right cross up
// giving forward.
const Vec3 kRight(1, 0, 0);
const Vec3 kUp(0, 1, 0);
const Vec3 kForward(0, 0, 1);

using engine::testing::expectNear;

// Meant for results that should already be unit length; the squares would overflow for very large
// components.
float quatLength(Quat q) { return std::sqrt(dot(q, q)); }

// --- quaternion layout and products ---

TEST(MathsQuat, ComponentsAreXyzwInOrder) {
  const Quat q = quat(1, 2, 3, 4);
  EXPECT_EQ(1, q.x);
  EXPECT_EQ(2, q.y);
  EXPECT_EQ(3, q.z);
  EXPECT_EQ(4, q.w);
  EXPECT_EQ(1, q[0]);  // storage order, as per-sample arrays see it
  EXPECT_EQ(4, q[3]);
  EXPECT_EQ(quat(0, 0, 0, 1), identity());
  EXPECT_EQ(quat(0, 0, 0, 0), quatZero());
}

TEST(MathsQuat, HamiltonProductAppliesRightOperandFirst) {
  // i * j = k, j * i = -k.
  EXPECT_EQ(quat(0, 0, 1, 0), quat(1, 0, 0, 0) * quat(0, 1, 0, 0));
  EXPECT_EQ(quat(0, 0, -1, 0), quat(0, 1, 0, 0) * quat(1, 0, 0, 0));

  const Quat yaw = angleAxis(90, kUp);
  const Quat pitch = angleAxis(90, kRight);
  // pitch first: forward -> down, then yaw leaves down alone.
  expectNear(Vec3(0, -1, 0), rotate(yaw * pitch, kForward));
  // yaw first: forward -> right, then pitch leaves right alone.
  expectNear(kRight, rotate(pitch * yaw, kForward));
  // A vector off the axes, so that the product has to match the two separate turns in every
  // component.
  expectNear(rotate(yaw, rotate(pitch, Vec3(0.3f, -2, 5))), rotate(yaw * pitch, Vec3(0.3f, -2, 5)));
}

TEST(MathsQuat, InverseUndoesAndIsSafe) {
  const Quat q = euler(20, 130, -40);
  EXPECT_TRUE(approxEqual(identity(), q * inverse(q)));
  expectNear(Vec3(1, 2, 3), rotate(inverse(q), rotate(q, Vec3(1, 2, 3))));
  EXPECT_TRUE(approxEqual(identity(), quat(0, 0, 0, 2) * inverse(quat(0, 0, 0, 2))));
  // Zero and NaN have no inverse. Identity stands in, so multiplying by it leaves the other
  // operand as it was.
  EXPECT_EQ(identity(), inverse(quatZero()));
  EXPECT_EQ(identity(), inverse(quat(kNaN, 0, 0, 1)));
}

TEST(MathsQuat, SanitizeRotation) {
  struct Case {
    Quat in;
    Quat expected;
  };
  // Zero or non-finite input becomes identity and the rest is scaled to unit length: (1, 1, 1, 1)
  // has length 2, so each component becomes 0.5. In the large case the length is 5e30, giving 0.6
  // and 0.8, which a plain sum of squares in float could not reach.
  const Case cases[] = {
      {quatZero(), identity()},
      {quat(kNaN, 0, 0, 1), identity()},
      {quat(0, kInf, 0, 1), identity()},
      {quat(0, 0, 0, 2), identity()},
      {quat(1, 1, 1, 1), quat(0.5f, 0.5f, 0.5f, 0.5f)},
      {quat(0, 3e30f, 0, 4e30f), quat(0, 0.6f, 0, 0.8f)},  // squares overflow a float
      {quat(0, 0, 0, -1), quat(0, 0, 0, -1)},              // sign kept
  };
  for (const Case& c : cases) {
    const Quat q = sanitizeRotation(c.in);
    EXPECT_NEAR(c.expected.x, q.x, 1e-6f);
    EXPECT_NEAR(c.expected.y, q.y, 1e-6f);
    EXPECT_NEAR(c.expected.z, q.z, 1e-6f);
    EXPECT_NEAR(c.expected.w, q.w, 1e-6f);
    // Compared exactly: normalizing a quaternion must give the very same result, fallbacks
    // included.
    EXPECT_EQ(q, normalized(c.in));
  }
}

// --- Euler angles ---

// Positive angles follow the right-hand rule of the matrix maths: yaw turns
// forward to the right, pitch turns forward down, roll turns right to up.
TEST(MathsEuler, ConventionAndCompositionOrder) {
  struct Case {
    Vec3 angles;
    Vec3 in;
    Vec3 expected;
  };
  // The single-axis rows fix the sign of each angle, the combined rows the order. In (90, 90, 0)
  // applied to up, turning about y first would leave up alone and x would then end at forward, not
  // at the expected right.
  const Case cases[] = {
      {{0, 90, 0}, kForward, kRight},
      {{0, -90, 0}, kForward, -kRight},
      {{0, 180, 0}, kForward, -kForward},
      {{90, 0, 0}, kForward, -kUp},
      {{-90, 0, 0}, kForward, kUp},
      {{90, 0, 0}, kUp, kForward},
      {{0, 0, 90}, kRight, kUp},
      {{0, 0, 90}, kUp, -kRight},
      // z first, then x, then y; each would land elsewhere in another order.
      {{90, 90, 0}, kUp, kRight},       // X: up -> forward; Y: forward -> right
      {{0, 90, 90}, kRight, kUp},       // Z: right -> up; Y keeps up
      {{90, 0, 90}, kRight, kForward},  // Z: right -> up; X: up -> forward
      {{360, -720, 1080}, Vec3(1, 2, 3), Vec3(1, 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formatVec3(c.angles));
    expectNear(c.expected, rotate(euler(c.angles), c.in));
  }

  // The rightmost factor acts first, so this is z, then x, then y, although euler takes its
  // arguments as x, y, z.
  const Quat composed = angleAxis(-35, kUp) * angleAxis(20, kRight) * angleAxis(110, kForward);
  EXPECT_TRUE(approxEqual(composed, euler(20, -35, 110)));
  EXPECT_EQ(euler(20, -35, 110), euler(Vec3(20, -35, 110)));
  EXPECT_NEAR(1.0f, quatLength(euler(20, -35, 110)), 1e-6f);
}

TEST(MathsEuler, ReadBackInZeroTo360) {
  struct Case {
    Vec3 angles;
    Vec3 expected;
  };
  // Angles are brought into [0, 360): 765 - 720 = 45. At the poles only one combination of y and z
  // survives and is reported in y: looking down, 30 - 40 = -10 reads as 350; looking up, 30 + 40 =
  // 70.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 360, 0}, {0, 0, 0}},
      {{0, 765, 0}, {0, 45, 0}},
      {{0, 180, 0}, {0, 180, 0}},
      {{45, 0, -180}, {45, 0, 180}},
      {{0, -1e-6f, 0}, {0, 0, 0}},    // would round to 360
      {{120, 0, 0}, {60, 180, 180}},  // x is kept within [0, 90] or [270, 360)
      {{-120, 10, 0}, {300, 190, 180}},
      // Poles: only y - z (looking down) or y + z (looking up) is defined; z reads 0.
      {{90, 0, 0}, {90, 0, 0}},
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 40}, {90, 350, 0}},
      {{-90, 30, 40}, {270, 70, 0}},
      {{270, 200, 350}, {270, 190, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formatVec3(c.angles));
    const Vec3 e = eulerAngles(euler(c.angles));
    expectNear(c.expected, e, 1e-3f);
    // The angles may differ from those put in, as (120, 0, 0) does from (60, 180, 180), but they
    // must describe the same rotation.
    EXPECT_TRUE(approxEqual(euler(c.angles), euler(e)));
  }
  // A quaternion of length 3 reads the same angles as its unit form, and a zero one reads as
  // identity.
  expectNear(Vec3(10, 20, 30), eulerAngles(quat(0, 0, 0, 3) * euler(10, 20, 30)), 1e-3f);
  EXPECT_EQ(Vec3(0, 0, 0), eulerAngles(quatZero()));
}

TEST(MathsEuler, RoundTripsOverGridIncludingNearPoles) {
  // Crowded around 90, where x reaches a pole and y and z start to trade places. There a tiny
  // change in the quaternion can move the angles far, so the loop compares rotations and not
  // angles.
  const std::vector<float> xs = {-180,  -135,    -90, -89.9f,  -45, 0,   1e-3f, 45,
                                 89.5f, 89.999f, 90,  90.001f, 135, 270, 359.9f};
  const std::vector<float> others = {-170, -90, -30, 0, 15, 90, 179.5f, 180, 300};
  for (float x : xs) {
    for (float y : others) {
      for (float z : others) {
        const Quat q = euler(x, y, z);
        const Vec3 e = eulerAngles(q);
        for (float angle : {e.x, e.y, e.z}) {
          EXPECT_GE(angle, 0.0f);
          // The bound is strict: a tiny negative angle plus 360 can round to 360 itself, which
          // must come back as 0.
          EXPECT_LT(angle, 360.0f);
        }
        EXPECT_LT(angleBetween(q, euler(e)), 0.005f) << x << ", " << y << ", " << z;
      }
    }
  }
}

// --- directions ---

TEST(MathsDirections, FromToRotation) {
  struct Case {
    Vec3 from;
    Vec3 to;
  };
  // Lengths differ on purpose, since only direction counts. For opposite directions the cross
  // product is zero and names no axis, so one has to be chosen; for the nearly opposite pair it is
  // tiny but still decides the axis.
  const Case cases[] = {
      {kForward, kRight},
      {kRight, kUp},
      {Vec3(1, 2, 3), Vec3(-3, 0.5f, 2)},
      {Vec3(0, 0, 5), Vec3(0, 0, 0.1f)},      // same direction
      {Vec3(1, 0, 0), Vec3(-1, 0.0003f, 0)},  // nearly opposite
      {kForward, -kForward},                  // opposite
      {kUp, -kUp},
      {kRight, -kRight},
      {Vec3(1, 2, 3), Vec3(-1, -2, -3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formatVec3(c.from) + " -> " + formatVec3(c.to));
    const Quat q = fromToRotation(c.from, c.to);
    EXPECT_NEAR(1.0f, quatLength(q), 1e-6f);
    expectNear(normalized(c.to), rotate(q, normalized(c.from)));
    // Shortest arc: the turn is exactly the angle between the directions.
    EXPECT_NEAR(angleBetween(c.from, c.to), angleBetween(identity(), q), 1e-3f);
  }

  // Opposite directions: a half turn about an axis perpendicular to `from`.
  const Quat half = fromToRotation(kForward, -kForward);
  // w is the cosine of half the turn, so 0 means 180 degrees, and x, y, z are then the axis
  // itself.
  EXPECT_NEAR(0.0f, half.w, 1e-6f);
  EXPECT_NEAR(0.0f, dot(Vec3(half.x, half.y, half.z), kForward), 1e-6f);
  EXPECT_EQ(half, fromToRotation(kForward, -kForward));

  // A zero vector has no direction to turn from or to, so nothing is turned.
  EXPECT_EQ(identity(), fromToRotation(Vec3(0), kUp));
  EXPECT_EQ(identity(), fromToRotation(kUp, Vec3(0)));
  EXPECT_EQ(identity(), fromToRotation(Vec3(0), Vec3(0)));
}

TEST(MathsDirections, OrthoNormalize) {
  struct Case {
    Vec3 normal;
    Vec3 v;
    Vec3 expected;
  };
  // The part of v along the normal is removed and the rest scaled to unit length: (0, -2, 3)
  // against y leaves (0, 0, 3), which becomes forward. The normal's own length of 5 must not
  // matter.
  const Case cases[] = {
      {kUp, Vec3(1, 1, 0), kRight},
      {Vec3(0, 5, 0), Vec3(0, -2, 3), kForward},
      {kUp, Vec3(0, 1e-3f, 2e-3f), kForward},  // short v still has a direction
  };
  for (const Case& c : cases) expectNear(c.expected, orthoNormalize(c.normal, c.v));

  // Parallel or zero v: a unit perpendicular of the normal, the same every time.
  for (Vec3 normal : {kUp, kRight, kForward, Vec3(1, 2, 3), Vec3(-4, 0.5f, 0)}) {
    // Each of these leaves nothing once the part along the normal is removed, which forces the
    // fallback.
    for (Vec3 v : {normal, normal * -3.0f, Vec3(0)}) {
      SCOPED_TRACE(formatVec3(normal) + " " + formatVec3(v));
      const Vec3 p = orthoNormalize(normal, v);
      EXPECT_NEAR(1.0f, length(p), 1e-6f);
      EXPECT_NEAR(0.0f, dot(p, normalized(normal)), 1e-6f);
      EXPECT_EQ(anyPerpendicular(normal), p);
    }
  }
  // With no normal there is nothing to remove, and v is only normalized: (3, 4, 0) / 5.
  expectNear(Vec3(0.6f, 0.8f, 0), orthoNormalize(Vec3(0), Vec3(3, 4, 0)));
  EXPECT_EQ(kRight, anyPerpendicular(Vec3(0)));
}

TEST(MathsDirections, LookRotation) {
  struct Case {
    Vec3 forward;
    Vec3 up;
    Vec3 expectedUp;
  };
  // Forward is kept exactly and up gives way. For forward (1, 1, 0), the part of up along it is
  // (0.5, 0.5, 0); removing that leaves (-0.5, 0.5, 0), the direction expected in the last row.
  const Case cases[] = {
      {kForward, kUp, kUp},
      {kRight, kUp, kUp},
      {Vec3(0, 0, -2), kUp, kUp},
      {kForward, Vec3(0, 1, 1), kUp},  // up is made perpendicular to forward
      {kForward, kRight, kRight},
      {Vec3(1, 1, 0), kUp, normalized(Vec3(-1, 1, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(formatVec3(c.forward) + " up " + formatVec3(c.up));
    const Quat q = lookRotation(c.forward, c.up);
    EXPECT_NEAR(1.0f, quatLength(q), 1e-6f);
    expectNear(normalized(c.forward), rotate(q, kForward));
    expectNear(c.expectedUp, rotate(q, kUp));
  }
  EXPECT_EQ(identity(), lookRotation(kForward));
  EXPECT_EQ(identity(), lookRotation(Vec3(0), kUp));
  // Up parallel to forward: the shortest turn from +Z.
  EXPECT_TRUE(approxEqual(fromToRotation(kForward, kUp), lookRotation(kUp, kUp)));
  EXPECT_TRUE(approxEqual(fromToRotation(kForward, kRight), lookRotation(kRight, Vec3(0))));
}

// --- interpolation ---

TEST(MathsInterpolation, Slerp) {
  const Quat a = identity();
  const Quat b = angleAxis(90, kUp);
  struct Case {
    float t;
    float expectedDegrees;
  };
  // The last two rows lie outside 0 to 1 and must stop at the ends; slerpUnclamped below carries
  // on instead, so t = 2 turns 2 * 90 = 180 degrees.
  for (const Case& c :
       std::vector<Case>{{0, 0}, {0.25f, 22.5f}, {0.5f, 45}, {1, 90}, {-1, 0}, {2, 90}}) {
    SCOPED_TRACE(c.t);
    EXPECT_TRUE(approxEqual(angleAxis(c.expectedDegrees, kUp), slerp(a, b, c.t)));
  }
  EXPECT_TRUE(approxEqual(angleAxis(180, kUp), slerpUnclamped(a, b, 2)));
  EXPECT_TRUE(approxEqual(angleAxis(-45, kUp), slerpUnclamped(a, b, -0.5f)));

  // Shortest arc: -b is the same rotation, so the path is the same.
  EXPECT_TRUE(approxEqual(angleAxis(45, kUp), slerp(a, -b, 0.5f)));
  // Equal inputs, opposite signs and non-unit inputs all give a unit result.
  const Quat q = euler(10, 20, 30);
  // Each pair holds one rotation written in two ways, so every t must give that rotation. Blending
  // q with -q without matching signs would pass through zero at the midpoint, which has no
  // direction to normalize.
  for (const auto& [x, y] : std::vector<std::pair<Quat, Quat>>{
           {q, q}, {q, -q}, {q * 2.0f, q * 0.5f}, {quatZero(), quatZero()}}) {
    for (float t : {0.0f, 0.3f, 1.0f}) {
      const Quat s = slerp(x, y, t);
      EXPECT_NEAR(1.0f, quatLength(s), 1e-6f);
      EXPECT_TRUE(approxEqual(sanitizeRotation(x), s));
      EXPECT_TRUE(approxEqual(s, lerp(x, y, t)));
    }
  }
  EXPECT_TRUE(approxEqual(b, lerp(a, b, 7)));
  // The plain average of these two has length cos(22.5 degrees), about 0.92, so lerp has to
  // normalize.
  EXPECT_NEAR(1.0f, quatLength(lerp(a, b, 0.5f)), 1e-6f);
}

// Extrapolating close rotations stays on the sphere: a + t * (b - a) does not.
TEST(MathsInterpolation, SlerpUnclampedOfCloseRotationsStaysSpherical) {
  struct Case {
    float degrees, t;
  };
  const Vec3 axis = normalized(Vec3(1, 2, 3));
  // The turns are small enough that a straight line looks like the arc between the ends, but t
  // carries them far beyond: 3.5 degrees at t = -10 is a turn of -35.
  for (const Case& c : std::vector<Case>{
           {3.5f, 2}, {3.5f, -10}, {1, -10}, {0.5f, 30}, {0.01f, -100}, {3.5f, 0.3f}}) {
    SCOPED_TRACE(std::to_string(c.degrees) + " degrees, t " + std::to_string(c.t));
    const Quat from = euler(10, 20, 30);
    const Quat s = slerpUnclamped(from, angleAxis(c.degrees, axis) * from, c.t);
    EXPECT_LT(angleBetween(s, angleAxis(c.degrees * c.t, axis) * from), 1e-4f);
  }
  // A negative step turns away from the target by that much.
  const Quat near = angleAxis(2, kUp);
  EXPECT_LT(angleBetween(rotateTowards(identity(), near, -10), angleAxis(-10, kUp)), 1e-4f);
}

TEST(MathsInterpolation, AnglesAndRotateTowards) {
  EXPECT_NEAR(90.0f, angleBetween(identity(), angleAxis(90, kRight)), 1e-4f);
  EXPECT_NEAR(180.0f, angleBetween(identity(), angleAxis(180, kRight)), 1e-4f);
  // 350 degrees one way is 10 the other, and the smaller is reported.
  EXPECT_NEAR(10.0f, angleBetween(identity(), angleAxis(350, kRight)), 1e-4f);
  // The cosine of half this angle differs from 1 by about 1.5e-10, which a float cannot hold, so w
  // alone would read as no turn.
  EXPECT_NEAR(0.002f, angleBetween(identity(), angleAxis(0.002f, kUp)), 1e-5f);
  // Together with the next line this brackets the tolerance of approxEqual for rotations: 0.0005
  // degrees passes and 0.002 does not.
  EXPECT_TRUE(approxEqual(identity(), angleAxis(0.0005f, kUp)));
  EXPECT_FALSE(approxEqual(identity(), angleAxis(0.002f, kUp)));

  const Quat target = angleAxis(90, kUp);
  EXPECT_TRUE(approxEqual(angleAxis(30, kUp), rotateTowards(identity(), target, 30)));
  // A step larger than the remaining angle stops at the target.
  EXPECT_TRUE(approxEqual(target, rotateTowards(identity(), target, 500)));

  EXPECT_NEAR(90.0f, angleBetween(kForward, kRight), 1e-5f);
  EXPECT_NEAR(180.0f, angleBetween(kForward, -kForward), 1e-5f);
  // A zero vector has no direction, and the angle is then exactly 0 and not NaN.
  EXPECT_NEAR(0.0f, angleBetween(Vec3(0), kForward), 0.0f);
}

// --- vectors ---

TEST(MathsVectors, NormalizeAndEquality) {
  EXPECT_EQ(Vec3(0), normalized(Vec3(0)));
  // Vectors this short count as zero; twice the length is already normalized. The cut-off keeps
  // rounding noise from becoming a direction.
  EXPECT_EQ(Vec3(0), normalized(Vec3(0.00001f, 0, 0)));
  EXPECT_EQ(Vec3(1, 0, 0), normalized(Vec3(0.00002f, 0, 0)));
  expectNear(Vec3(0.6f, 0.8f, 0), normalized(Vec3(3, 4, 0)));
  // The squares, 9e60 and 16e60, are far beyond a float, yet the direction must survive.
  expectNear(Vec3(0.6f, 0.8f, 0), normalized(Vec3(3e30f, 4e30f, 0)));

  // The tolerance lies near 1e-5: a difference of about 9e-6 passes and one of about 1.2e-5 fails.
  // isZero below has its limit in the same place.
  EXPECT_TRUE(approxEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000009f)));
  EXPECT_FALSE(approxEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000012f)));
  EXPECT_TRUE(isZero(Vec3(0, 9e-6f, 0)));
  EXPECT_FALSE(isZero(Vec3(0, 1.1e-5f, 0)));

  expectNear(Vec3(0, 0, 2), moveTowards(Vec3(0), Vec3(0, 0, 10), 2));
  EXPECT_EQ(Vec3(0, 0, 10), moveTowards(Vec3(0), Vec3(0, 0, 10), 20));
  EXPECT_EQ(Vec3(2, 3, 4), lerp(Vec3(0), Vec3(4, 6, 8), 0.5f));
  EXPECT_EQ(Vec3(4, 6, 8), lerp(Vec3(0), Vec3(4, 6, 8), 3));
  EXPECT_EQ(Vec3(12, 18, 24), lerpUnclamped(Vec3(0), Vec3(4, 6, 8), 3));
  EXPECT_EQ(Vec3(4, 10, 18), scaleBy(Vec3(1, 2, 3), Vec3(4, 5, 6)));
}

// --- scalars ---

TEST(MathsScalars, RoundHalfEven) {
  struct Case {
    float in;
    float expected;
  };
  // Ties go to the even neighbour. Adding 0.5 and taking the floor would fail on 0.49999997, whose
  // sum rounds to 1, and on 8388609, where floats are 1 apart and the sum rounds up to 8388610.
  const Case cases[] = {
      {10.5f, 10},    {11.5f, 12},  {-0.5f, 0},       {0.5f, 0},
      {1.5f, 2},      {2.5f, 2},    {-1.5f, -2},      {-2.5f, -2},
      {1.4f, 1},      {-2.6f, -3},  {0.49999997f, 0}, {8388609.0f, 8388609.0f},
      {1e20f, 1e20f}, {kInf, kInf},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, roundHalfEven(c.in)) << c.in;
  }
  EXPECT_TRUE(std::isnan(roundHalfEven(kNaN)));
}

TEST(MathsScalars, IntConversionsAreDefinedForEveryInput) {
  struct Case {
    float in;
    int rounded;
    int truncated;
  };
  // Casting NaN or an out-of-range float to int is undefined in C++, so such input must be caught
  // first: NaN gives 0 and the rest stops at the nearer end. INT_MAX itself is no float; it rounds
  // to 2^31, which is already out of range.
  const Case cases[] = {
      {10.5f, 10, 10},
      {11.5f, 12, 11},
      {-0.5f, 0, 0},
      {-2.9f, -3, -2},
      {2.9f, 3, 2},
      {kNaN, 0, 0},
      {kInf, INT_MAX, INT_MAX},
      {-kInf, INT_MIN, INT_MIN},
      {1e10f, INT_MAX, INT_MAX},
      {-1e10f, INT_MIN, INT_MIN},
      {2147483520.0f, 2147483520, 2147483520},  // largest float below 2^31
      {2147483648.0f, INT_MAX, INT_MAX},
      {-2147483648.0f, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rounded, roundToInt(c.in)) << c.in;
    EXPECT_EQ(c.truncated, truncToInt(c.in)) << c.in;
  }

  struct DoubleCase {
    double in;
    int expected;
  };
  // A double can hold fractions at the very edge of int. 2147483647.9 is in range because it
  // truncates to INT_MAX, and -2147483648.9 likewise to INT_MIN.
  const DoubleCase doubles[] = {
      {2147483647.9, INT_MAX},
      {2147483648.0, INT_MAX},
      {-2147483648.9, INT_MIN},
      {-2147483649.0, INT_MIN},
      {-7.99, -7},
      {1e300, INT_MAX},
      {-1e300, INT_MIN},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {-std::numeric_limits<double>::infinity(), INT_MIN},
  };
  for (const DoubleCase& c : doubles) EXPECT_EQ(c.expected, toInt(c.in)) << c.in;
}

TEST(MathsScalars, TruncRemainderKeepsSign) {
  struct Case {
    float in;
    float expected;
    bool negative;
  };
  const Case cases[] = {
      {2.75f, 0.75f, false}, {3, 0, false},    {-1.25f, -0.25f, true}, {-3, 0, true},
      {0.5f, 0.5f, false},   {kInf, 0, false}, {-kInf, 0, true},       {1e20f, 0, false},
  };
  for (const Case& c : cases) {
    const float r = truncRemainder(c.in);
    EXPECT_EQ(c.expected, r) << c.in;
    // -0 equals 0, so the sign needs its own check: -3 leaves -0. An infinity leaves a zero of its
    // own sign and not NaN.
    EXPECT_EQ(c.negative, std::signbit(r)) << c.in;
  }
  EXPECT_TRUE(std::isnan(truncRemainder(kNaN)));
}

TEST(MathsScalars, ClampLerpAndAngles) {
  EXPECT_EQ(0.0f, clamp01(kNaN));
  EXPECT_EQ(0.0f, clamp01(-1));
  // Negative zero comes out as plain zero, so no stray sign reaches later maths.
  EXPECT_FALSE(std::signbit(clamp01(-0.0f)));
  EXPECT_EQ(1.0f, clamp01(2));
  EXPECT_EQ(0.25f, clamp01(0.25f));
  EXPECT_EQ(2.0f, clamp(5.0f, 0.0f, 2.0f));
  EXPECT_EQ(-3, clamp(-9, -3, 3));
  EXPECT_EQ(4, clamp(0, 4, 1));  // lo > hi: below lo gives lo
  EXPECT_EQ(1, clamp(9, 4, 1));

  EXPECT_EQ(5.0f, lerp(0.0f, 10.0f, 0.5f));
  EXPECT_EQ(10.0f, lerp(0.0f, 10.0f, 3.0f));
  // 2.5 of the way along a span of 10 is 0.25. The empty span two lines down would divide by zero
  // and gives 0 instead.
  EXPECT_EQ(0.25f, inverseLerp(10, 20, 12.5f));
  EXPECT_EQ(1.0f, inverseLerp(10, 20, 30));
  EXPECT_EQ(0.0f, inverseLerp(4, 4, 4));
  EXPECT_EQ(3.0f, moveTowards(1.0f, 10.0f, 2.0f));
  EXPECT_EQ(-1.0f, moveTowards(1.0f, -10.0f, 2.0f));
  EXPECT_EQ(10.0f, moveTowards(9.0f, 10.0f, 2.0f));

  struct AngleCase {
    float current, target, expected;
  };
  // The short way round is taken: from 10 to 350 is 340, or -20. An exact half turn reads as +180
  // from either side.
  const AngleCase angles[] = {
      {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 540, 180}, {90, 90, 0},
  };
  for (const AngleCase& c : angles) {
    EXPECT_NEAR(c.expected, deltaAngle(c.current, c.target), 1e-4f)
        << c.current << " -> " << c.target;
  }

  EXPECT_NEAR(10.0f, repeat(370, 360), 1e-4f);
  // Negative input wraps up from below, where a plain remainder would keep the sign and give -10.
  EXPECT_NEAR(350.0f, repeat(-10, 360), 1e-4f);
  EXPECT_EQ(0.0f, repeat(720, 360));
  // A zero length leaves no range to wrap into and gives 0.
  EXPECT_EQ(0.0f, repeat(5, 0));
  const float tiny = repeat(-1e-7f, 360);  // 360 - 1e-7 rounds to 360
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);
}

TEST(MathsScalars, ColorLerp) {
  // Channels are blended as given: green goes from 2 to 0 and is 1 halfway, where limiting it to 1
  // beforehand would give 0.5. Only t is clamped, as the next line shows.
  EXPECT_EQ((Color{0.5f, 1, 0, 0.75f}), lerp(Color{0, 2, 0, 1}, Color{1, 0, 0, 0.5f}, 0.5f));
  EXPECT_EQ((Color{1, 0, 0, 0.5f}), lerp(Color{0, 2, 0, 1}, Color{1, 0, 0, 0.5f}, 4));
}

// --- text ---

TEST(MathsFormat, FormatFloat) {
  struct Case {
    float in;
    const char* expected;
  };
  // The text has the fewest digits that still read back as the same float: 123456789 is stored as
  // 123456792, and 123456790 is enough to find it again. Exponents begin at 1e21 upwards and are
  // in use at 1e-7, while 0.000001 is still written out. Negative zero loses its sign.
  const Case cases[] = {
      {0.1f, "0.1"},
      {2, "2"},
      {0.0225f, "0.0225"},
      {100, "100"},
      {-1.5f, "-1.5"},
      {0, "0"},
      {-0.0f, "0"},
      {1.0f / 3, "0.33333334"},
      {123456789.0f, "123456790"},
      {16777216.0f, "16777216"},
      {1e20f, "100000000000000000000"},
      {1e21f, "1e+21"},
      {3.4028235e38f, "3.4028235e+38"},
      {0.000001f, "0.000001"},
      {0.0000015f, "0.0000015"},
      {1e-7f, "1e-7"},
      {-2.5e-9f, "-2.5e-9"},
      {1e-45f, "1e-45"},  // smallest subnormal
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, formatFloat(c.in));

  // Every finite output reads back as the same float.
  for (float v : {0.1f, 0.7f, 1.0f / 3, 3.14159274f, 1e-7f, 2.5e-12f, 65504.0f, 1e30f}) {
    EXPECT_EQ(v, std::stof(formatFloat(v))) << formatFloat(v);
    EXPECT_EQ(-v, std::stof(formatFloat(-v))) << formatFloat(-v);
  }
}

TEST(MathsFormat, FormatVec3AndInt) {
  EXPECT_EQ("(0.1, -2, 0.0225)", formatVec3(Vec3(0.1f, -2, 0.0225f)));
  EXPECT_EQ("(0, 0, 0)", formatVec3(Vec3(0)));
  // INT_MIN has no positive counterpart in an int, so writing a minus and then negating would
  // overflow.
  EXPECT_EQ("-2147483648", formatInt(INT_MIN));
  EXPECT_EQ("42", formatInt(42));
}

}  // namespace
}  // namespace engine
