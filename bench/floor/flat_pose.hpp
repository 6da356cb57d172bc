// Poses as plain floats, for the floor benchmarks: the least arithmetic a
// scene of flat arrays needs for the work the engine's benchmarks time, with
// no nodes, handles, checks or double precision.
#pragma once

#include <cmath>

namespace flat {

struct Vec {
  float x, y, z;
};
struct Rot {
  float x, y, z, w;
};

inline constexpr Vec kForward{0, 0, 1};
inline constexpr Rot kIdentity{0, 0, 0, 1};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec operator*(Vec a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vec scaled(Vec a, Vec scale) { return {a.x * scale.x, a.y * scale.y, a.z * scale.z}; }
// Undoes `scale`, part by part; a zero part gives zero, not infinity.
inline Vec unscaled(Vec a, Vec scale) {
  const auto part = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
  return {part(a.x, scale.x), part(a.y, scale.y), part(a.z, scale.z)};
}
inline float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec a) { return std::sqrt(dot(a, a)); }
inline Vec unit(Vec a) {
  const float l = length(a);
  return l > 1e-6f ? a * (1 / l) : Vec{0, 0, 0};
}

inline Rot operator*(Rot a, Rot b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline Rot inverse(Rot q) { return {-q.x, -q.y, -q.z, q.w}; }  // of a unit rotation
// Unit length; the identity for a zero or non-finite rotation.
inline Rot normalised(Rot q) {
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (!std::isfinite(n) || n == 0) return kIdentity;
  const float k = 1 / n;
  return {q.x * k, q.y * k, q.z * k, q.w * k};
}
// v turned by the unit rotation q: v + 2w (u x v) + 2 u x (u x v).
inline Vec rotate(Rot q, Vec v) {
  const Vec u{q.x, q.y, q.z};
  const Vec t = cross(u, v) * 2;
  return v + t * q.w + cross(u, t);
}
inline Rot turn(float degrees, Vec axis) {
  const float half = degrees * 0.00872664626f;  // pi / 360
  const float s = std::sin(half);
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}
// Degrees about Z, then X, then Y, as the engine's Euler angles: all three
// turns every time, so a floor built on it does not hinge on which angles the
// data leaves at zero.
inline Rot euler(Vec degrees) {
  return turn(degrees.y, {0, 1, 0}) * turn(degrees.x, {1, 0, 0}) * turn(degrees.z, {0, 0, 1});
}
// The shortest turn taking the direction `from` to `to`.
inline Rot between(Vec from, Vec to) {
  const Vec f = unit(from), t = unit(to);
  const Vec c = cross(f, t);
  return normalised({c.x, c.y, c.z, 1 + dot(f, t)});
}

}  // namespace flat
