#include "engine_interface/core/maths.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Below this |cos(x)| (about 6e-4 degrees from the pole) eulerAngles treats the
// rotation as looking straight up or down. Float rotations built at the pole land
// around 1e-7, and forcing z to 0 here moves the result by at most ~2e-3 degrees.
constexpr double kGimbalEpsilon = 1e-5;

glm::dvec3 toDouble(Vec3 v) { return glm::dvec3(v.x, v.y, v.z); }
Vec3 toFloat(glm::dvec3 v) {
  return Vec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}
glm::dquat toDouble(Quat q) { return glm::dquat(q.w, q.x, q.y, q.z); }
Quat toFloat(glm::dquat q) {
  return quat(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
              static_cast<float>(q.w));
}

bool isFinite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Unit quaternion in double precision; identity when zero or non-finite.
glm::dquat unitOrIdentity(Quat q) {
  if (!isFinite(q)) return glm::dquat(1, 0, 0, 0);
  const glm::dquat d = toDouble(q);
  const double n = std::sqrt(glm::dot(d, d));
  if (!(n > 0) || !std::isfinite(n)) return glm::dquat(1, 0, 0, 0);
  return d / n;
}

glm::dquat unitOrIdentity(glm::dquat d) {
  const double n = std::sqrt(glm::dot(d, d));
  if (!(n > 0) || !std::isfinite(n)) return glm::dquat(1, 0, 0, 0);
  return d / n;
}

// Unit vector in double precision, or zero when the length is kNormalizeEpsilon or less.
glm::dvec3 unitOrZero(glm::dvec3 v) {
  const double len = glm::length(v);
  if (!(len > kNormalizeEpsilon)) return glm::dvec3(0);
  return v / len;
}

glm::dquat axisRotation(double degrees, glm::dvec3 unitAxis) {
  const double half = std::fmod(degrees, 360.0) * kDegToRad * 0.5;
  const double s = std::sin(half);
  return glm::dquat(std::cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

glm::dvec3 perpendicular(glm::dvec3 v) {
  const glm::dvec3 a = glm::abs(v);
  // Cross with the axis v is least aligned with; ties go to the earlier axis.
  glm::dvec3 axis(1, 0, 0);
  if (a.y < a.x && a.y <= a.z) {
    axis = glm::dvec3(0, 1, 0);
  } else if (a.z < a.x && a.z < a.y) {
    axis = glm::dvec3(0, 0, 1);
  }
  const glm::dvec3 p = unitOrZero(glm::cross(axis, v));
  return p == glm::dvec3(0) ? glm::dvec3(1, 0, 0) : p;
}

glm::dquat fromTo(glm::dvec3 from, glm::dvec3 to) {
  const glm::dvec3 f = unitOrZero(from);
  const glm::dvec3 t = unitOrZero(to);
  if (f == glm::dvec3(0) || t == glm::dvec3(0)) return glm::dquat(1, 0, 0, 0);
  const double d = glm::dot(f, t);
  if (1.0 + d < 1e-12) {
    const glm::dvec3 axis = perpendicular(f);
    return glm::dquat(0, axis.x, axis.y, axis.z);
  }
  // Half-way quaternion: (f x t, 1 + f.t) normalised is the rotation by the full angle.
  const glm::dvec3 c = glm::cross(f, t);
  return unitOrIdentity(glm::dquat(1.0 + d, c.x, c.y, c.z));
}

// The straight-line blend stays on the sphere only between the two ends: it
// serves close rotations for t in [0, 1], and for any t only where the arc
// is too small to bend (far below single precision), which also avoids 0 / 0.
glm::dquat slerpDouble(glm::dquat a, glm::dquat b, double t) {
  double d = glm::dot(a, b);
  if (d < 0) {
    b = -b;
    d = -d;
  }
  const glm::dquat diff = a - b;
  const glm::dquat sum = a + b;
  // The arc between a and b, accurate for small arcs too (acos is not).
  const double theta =
      2.0 * std::atan2(std::sqrt(glm::dot(diff, diff)), std::sqrt(glm::dot(sum, sum)));
  if ((d > 0.9995 && t >= 0 && t <= 1) || theta < 1e-9) return unitOrIdentity(a + (b - a) * t);
  const double s = std::sin(theta);
  const double wa = std::sin((1.0 - t) * theta) / s;
  const double wb = std::sin(t * theta) / s;
  return unitOrIdentity(a * wa + b * wb);
}

// Angle in degrees between two unit quaternions, accurate for small angles too.
double angleDegrees(glm::dquat a, glm::dquat b) {
  if (glm::dot(a, b) < 0) b = -b;
  const glm::dquat diff = a - b;
  const glm::dquat sum = a + b;
  return 4.0 * std::atan2(std::sqrt(glm::dot(diff, diff)), std::sqrt(glm::dot(sum, sum))) *
         kRadToDeg;
}

// Folds an angle in degrees into [0, 360), with no -0 and no 360 from rounding.
float wrapDegrees(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  if (!(f < 360.0f) || f == 0.0f) f = 0.0f;
  return f;
}

int saturatingTrunc(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0) return INT_MAX;
  if (v <= -2147483649.0) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

// --- vectors ---

float dot(Vec3 a, Vec3 b) { return glm::dot(a, b); }
Vec3 cross(Vec3 a, Vec3 b) { return glm::cross(a, b); }
float length(Vec3 v) { return static_cast<float>(glm::length(toDouble(v))); }
float sqrLength(Vec3 v) { return glm::dot(v, v); }
float distance(Vec3 a, Vec3 b) { return length(b - a); }

Vec3 normalized(Vec3 v) {
  const double len = glm::length(toDouble(v));
  if (len <= kNormalizeEpsilon) return Vec3(0);
  return toFloat(toDouble(v) / len);
}

bool approxEqual(Vec3 a, Vec3 b) { return sqrLength(a - b) < 1e-10f; }
bool isZero(Vec3 v) { return sqrLength(v) < 1e-10f; }

Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 delta = to - from;
  const float dist = length(delta);
  if (dist <= maxStep || dist == 0.0f) return to;
  return from + delta / dist * maxStep;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 scaleBy(Vec3 a, Vec3 b) { return a * b; }

Vec3 orthoNormalize(Vec3 normal, Vec3 v) {
  const glm::dvec3 n = unitOrZero(toDouble(normal));
  if (n == glm::dvec3(0)) return normalized(v);
  const glm::dvec3 u = unitOrZero(toDouble(v));
  // For unit inputs the perpendicular part has length sin(angle); treat tiny as parallel.
  const glm::dvec3 p = unitOrZero(u - n * glm::dot(u, n));
  if (p == glm::dvec3(0)) return toFloat(perpendicular(n));
  return toFloat(p);
}

Vec3 anyPerpendicular(Vec3 v) { return toFloat(perpendicular(toDouble(v))); }

float angleBetween(Vec3 a, Vec3 b) {
  const glm::dvec3 da = toDouble(a);
  const glm::dvec3 db = toDouble(b);
  if (glm::dot(da, da) == 0 || glm::dot(db, db) == 0) return 0.0f;
  return static_cast<float>(std::atan2(glm::length(glm::cross(da, db)), glm::dot(da, db)) *
                            kRadToDeg);
}

// --- quaternions ---

Quat sanitizeRotation(Quat q) { return toFloat(unitOrIdentity(q)); }
Quat normalized(Quat q) { return sanitizeRotation(q); }

Quat inverse(Quat q) {
  if (!isFinite(q)) return identity();
  const glm::dquat d = toDouble(q);
  const double n = glm::dot(d, d);
  if (!(n > 0) || !std::isfinite(n)) return identity();
  return toFloat(glm::conjugate(d) / n);
}

float dot(Quat a, Quat b) { return glm::dot(a, b); }

Quat angleAxis(float degrees, Vec3 axis) {
  const glm::dvec3 a = unitOrZero(toDouble(axis));
  if (a == glm::dvec3(0)) return identity();
  return toFloat(axisRotation(degrees, a));
}

Quat euler(float x, float y, float z) {
  // A turn of +0 about a base axis is exactly the identity, without the
  // trigonometry (-0 takes the full path, which keeps its signed zeros).
  const auto turn = [](float degrees, glm::dvec3 axis) {
    return degrees == 0 && !std::signbit(degrees) ? glm::dquat(1, 0, 0, 0)
                                                  : axisRotation(degrees, axis);
  };
  const glm::dquat qx = turn(x, glm::dvec3(1, 0, 0));
  const glm::dquat qy = turn(y, glm::dvec3(0, 1, 0));
  const glm::dquat qz = turn(z, glm::dvec3(0, 0, 1));
  return toFloat(qy * qx * qz);
}

Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

Vec3 eulerAngles(Quat q) {
  const glm::dquat u = unitOrIdentity(q);
  const double x = u.x, y = u.y, z = u.z, w = u.w;
  // Rotation matrix entries m[row][col] of R = Ry(b) * Rx(a) * Rz(c):
  //   m12 = -sin a, m10 = cos a sin c, m11 = cos a cos c,
  //   m02 = sin b cos a, m22 = cos b cos a.
  const double m12 = 2 * (y * z - w * x);
  const double m10 = 2 * (x * y + w * z);
  const double m11 = 1 - 2 * (x * x + z * z);
  const double cosA = std::hypot(m10, m11);
  const double a = std::atan2(-m12, cosA);
  double b = 0;
  double c = 0;
  if (cosA > kGimbalEpsilon) {
    const double m02 = 2 * (x * z + w * y);
    const double m22 = 1 - 2 * (x * x + y * y);
    b = std::atan2(m02, m22);
    c = std::atan2(m10, m11);
  } else {
    // At the pole only b -/+ c is defined; with c = 0, m00 = cos b and m20 = -sin b.
    const double m00 = 1 - 2 * (y * y + z * z);
    const double m20 = 2 * (x * z - w * y);
    b = std::atan2(-m20, m00);
  }
  return Vec3(wrapDegrees(a * kRadToDeg), wrapDegrees(b * kRadToDeg), wrapDegrees(c * kRadToDeg));
}

Quat fromToRotation(Vec3 from, Vec3 to) { return toFloat(fromTo(toDouble(from), toDouble(to))); }

Quat lookRotation(Vec3 forward, Vec3 up) {
  const glm::dvec3 f = unitOrZero(toDouble(forward));
  if (f == glm::dvec3(0)) return identity();
  const glm::dvec3 r = unitOrZero(glm::cross(toDouble(up), f));
  if (r == glm::dvec3(0)) return toFloat(fromTo(glm::dvec3(0, 0, 1), f));
  const glm::dvec3 u = glm::cross(f, r);
  // Columns are where +X, +Y and +Z end up.
  const glm::dmat3 basis(r, u, f);
  return toFloat(unitOrIdentity(glm::quat_cast(basis)));
}

Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, clamp01(t)); }

Quat slerpUnclamped(Quat a, Quat b, float t) {
  return toFloat(slerpDouble(unitOrIdentity(a), unitOrIdentity(b), t));
}

Quat lerp(Quat a, Quat b, float t) {
  const double s = clamp01(t);
  const glm::dquat da = unitOrIdentity(a);
  glm::dquat db = unitOrIdentity(b);
  if (glm::dot(da, db) < 0) db = -db;
  return toFloat(unitOrIdentity(da + (db - da) * s));
}

float angleBetween(Quat a, Quat b) {
  return static_cast<float>(angleDegrees(unitOrIdentity(a), unitOrIdentity(b)));
}

bool approxEqual(Quat a, Quat b) { return angleBetween(a, b) < 0.001f; }

Quat rotateTowards(Quat from, Quat to, float maxDegrees) {
  const glm::dquat a = unitOrIdentity(from);
  const glm::dquat b = unitOrIdentity(to);
  const double angle = angleDegrees(a, b);
  if (angle == 0) return toFloat(b);
  const double t = std::min(1.0, static_cast<double>(maxDegrees) / angle);
  return toFloat(slerpDouble(a, b, t));
}

// --- colours ---

Color lerp(Color a, Color b, float t) {
  const float s = clamp01(t);
  return Color{a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s,
               a.a + (b.a - a.a) * s};
}

// --- scalars ---

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float clamp01(float v) {
  if (!(v > 0.0f)) return 0.0f;  // also NaN and -0
  return v > 1.0f ? 1.0f : v;
}

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float from, float to, float maxStep) {
  const float delta = to - from;
  if (std::fabs(delta) <= maxStep) return to;
  return from + std::copysign(maxStep, delta);
}

float roundHalfEven(float v) {
  if (!std::isfinite(v)) return v;
  const float lower = std::floor(v);
  const float frac = v - lower;  // exact: v and floor(v) are within 1 of each other
  if (frac < 0.5f) return lower;
  if (frac > 0.5f) return lower + 1.0f;
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int roundToInt(float v) { return saturatingTrunc(roundHalfEven(v)); }
int truncToInt(float v) { return saturatingTrunc(v); }
int toInt(double v) { return saturatingTrunc(v); }

float truncRemainder(float v) {
  float whole = 0;
  return std::modf(v, &whole);
}

float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  const float r = t - std::floor(t / length) * length;
  // Rounding can land exactly on length (t slightly below 0); fold it back.
  return (length > 0.0f && r >= length) ? 0.0f : r;
}

// --- text forms ---

std::string formatInt(int v) { return std::to_string(v); }

std::string formatFloat(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0.0f) return "0";

  // Shortest round-trip digits, read off the scientific form "d.ddde±xx".
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  const bool negative = sci.front() == '-';
  const std::size_t ePos = sci.find('e');
  std::string digits;
  for (char ch : sci.substr(negative ? 1 : 0, ePos - (negative ? 1 : 0))) {
    if (ch != '.') digits += ch;
  }
  int exponent = 0;
  const std::string_view expText = sci.substr(ePos + 1);
  std::from_chars(expText.data() + (expText.front() == '+' ? 1 : 0),
                  expText.data() + expText.size(), exponent);

  std::string out = negative ? "-" : "";
  if (exponent < -6 || exponent >= 21) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
  } else if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits) {
      out += digits;
      out.append(intDigits - digits.size(), '0');
    } else {
      out.append(digits, 0, intDigits);
      out += '.';
      out.append(digits, intDigits);
    }
  }
  return out;
}

std::string formatVec3(Vec3 v) {
  std::string out = "(";
  out += formatFloat(v.x);
  out += ", ";
  out += formatFloat(v.y);
  out += ", ";
  out += formatFloat(v.z);
  out += ')';
  return out;
}

}  // namespace engine
