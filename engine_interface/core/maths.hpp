// Single-precision scene maths on GLM, with the engine's conventions:
// quaternions are (x, y, z, w) with `a * b` applying b first, Euler angles are
// in degrees and compose as E(x, y, z) = qY(y) * qX(x) * qZ(z).
//
// Axes: +X right, +Y up, +Z forward. A positive angle about an axis turns by the
// right-hand rule of the matrix maths (rotate(angleAxis(90, Y), +Z) == +X,
// rotate(angleAxis(90, X), +Z) == -Y, rotate(angleAxis(90, Z), +X) == +Y);
// seen on screen with +Z going into it, positive yaw turns forward to the right
// and positive pitch tilts forward down.
#pragma once

#include <cstdint>
#include <string>

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#ifdef GLM_FORCE_QUAT_DATA_WXYZ
#error "engine maths expects GLM quaternions stored as x, y, z, w"
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
// Stored as x, y, z, w. Note GLM's own constructor takes (w, x, y, z): build
// quaternions from components with quat() below, never with Quat(...) directly.
using Quat = glm::quat;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kNormalizeEpsilon = 0.00001f;

// Quaternion built from components in the engine's (x, y, z, w) order.
inline Quat quat(float x, float y, float z, float w) { return Quat(w, x, y, z); }
inline Quat identity() { return Quat(1, 0, 0, 0); }
// All four components 0, the value per-sample arrays start with.
inline Quat quatZero() { return Quat(0, 0, 0, 0); }

// --- vectors ---
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float length(Vec3 v);
float sqrLength(Vec3 v);
float distance(Vec3 a, Vec3 b);
// Zero vector when the length is kNormalizeEpsilon or less.
Vec3 normalized(Vec3 v);
// Squared length of the difference below 1e-10.
bool approxEqual(Vec3 a, Vec3 b);
bool isZero(Vec3 v);  // approxEqual(v, 0)
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
Vec3 scaleBy(Vec3 a, Vec3 b);  // component-wise product
// Component of `v` perpendicular to `normal` (normalised), made unit length;
// when `v` is parallel to `normal` (or zero), a stable unit perpendicular of `normal`.
// A zero `normal` gives normalized(v).
Vec3 orthoNormalize(Vec3 normal, Vec3 v);
// Unit vector perpendicular to `v`, the same for every `v` along one line up to
// sign; +X for a zero `v`.
Vec3 anyPerpendicular(Vec3 v);
float angleBetween(Vec3 a, Vec3 b);  // degrees, [0, 180]; 0 when either is zero

// --- quaternions ---
// A rotation written anywhere is normalised; all-zero or non-finite counts as identity.
Quat sanitizeRotation(Quat q);
Quat normalized(Quat q);  // same as sanitizeRotation
// Inverse rotation (conjugate over squared norm); identity for a zero or non-finite q.
Quat inverse(Quat q);
inline Vec3 rotate(Quat q, Vec3 v) { return q * v; }  // q is expected to be unit length
float dot(Quat a, Quat b);
Quat angleAxis(float degrees, Vec3 axis);  // identity for a zero axis
Quat euler(float x, float y, float z);     // degrees
Quat euler(Vec3 degrees);
// Euler angles of a rotation, each in [0, 360). The x angle is kept within
// [0, 90] or [270, 360); at x = 90 or 270 (looking straight down or up) only
// y -/+ z is defined, and z is reported as 0.
Vec3 eulerAngles(Quat q);
// Rotation that turns direction `from` into direction `to` by the shortest arc;
// a zero input gives the identity, opposite directions a half turn about a
// stable perpendicular axis (anyPerpendicular(from)).
Quat fromToRotation(Vec3 from, Vec3 to);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as
// possible; a zero forward gives the identity, and an `up` parallel to `forward`
// (or zero) gives fromToRotation(+Z, forward).
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
Quat slerp(Quat a, Quat b, float t);  // t clamped, shortest arc, normalised
Quat slerpUnclamped(Quat a, Quat b, float t);
Quat lerp(Quat a, Quat b, float t);  // normalised lerp, t clamped, shortest arc
float angleBetween(Quat a, Quat b);  // degrees, [0, 180]
// True when a and b are the same rotation (q and -q included) within 0.001 degrees.
bool approxEqual(Quat a, Quat b);
// Turns `from` towards `to` by at most maxDegrees; a negative step turns away.
Quat rotateTowards(Quat from, Quat to, float maxDegrees);

// --- colours ---
Color lerp(Color a, Color b, float t);  // t clamped

// --- scalars ---
// Defined for every input: when lo > hi, values below lo give lo and others hi.
float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);                        // NaN gives 0
float lerp(float a, float b, float t);         // t clamped
float inverseLerp(float a, float b, float v);  // clamped to [0, 1]; 0 when a == b
float moveTowards(float from, float to, float maxStep);
float roundHalfEven(float v);  // independent of the FPU rounding mode
// Nearest integer, halves to the even neighbour; NaN gives 0, out of range saturates.
int roundToInt(float v);
int truncToInt(float v);                        // toward zero; NaN gives 0, saturates
int toInt(double v);                            // truncation, defined for every value
float truncRemainder(float v);                  // v - trunc(v), keeps the sign; ±0 for infinities
float deltaAngle(float current, float target);  // degrees, in (-180, 180]
// t - floor(t / length) * length, in [0, length) for a positive length; 0 when length is 0.
float repeat(float t, float length);

// --- text forms for labels and log lines ---
std::string formatInt(int v);
// Shortest form that reads back as the same float, no trailing zeros: 0.1, 2, 0.0225.
// Plain decimals for magnitudes in [1e-6, 1e21); outside that an exponent form
// such as "1e+21" or "1.5e-7". Negative zero prints "0"; NaN prints "NaN",
// infinities "Infinity" and "-Infinity".
std::string formatFloat(float v);
std::string formatVec3(Vec3 v);  // "(x, y, z)" with formatFloat parts

}  // namespace engine
