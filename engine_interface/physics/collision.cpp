/*
 * Answers whether two shapes touch and how far along a ray a shape lies. The public tests reject
 * non-finite input, then std::visit picks the overload for the concrete shapes. Sphere and ray
 * tests against a box move the other operand into the box's frame, where the box is axis-aligned
 * and centred on the origin.
 */
#include "engine_interface/physics/collision.hpp"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Absorbs rounding in the separating-axis test for nearly parallel edges.
constexpr float kParallelEpsilon = 1e-6f;

std::array<Vec3, 3> axesOf(const OrientedBox& box) {
  return {rotate(box.rotation, Vec3(1, 0, 0)), rotate(box.rotation, Vec3(0, 1, 0)),
          rotate(box.rotation, Vec3(0, 0, 1))};
}

Vec3 toBoxSpace(const OrientedBox& box, Vec3 world) {
  return rotate(inverse(box.rotation), world - box.center);
}

bool overlap(const Sphere& a, const Sphere& b) {
  const float reach = a.radius + b.radius;
  return sqrLength(a.center - b.center) <= reach * reach;
}

bool overlap(const OrientedBox& box, const Sphere& s) {
  const Vec3 local = toBoxSpace(box, s.center);
  // Clamping gives the point of the box closest to the sphere's centre; a centre inside the box
  // stays put, so its distance is 0.
  const Vec3 nearest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  return sqrLength(local - nearest) <= s.radius * s.radius;
}

bool overlap(const Sphere& s, const OrientedBox& box) { return overlap(box, s); }

// Separating-axis test over the 15 candidate axes of two boxes.
bool overlap(const OrientedBox& a, const OrientedBox& b) {
  const auto A = axesOf(a);
  const auto B = axesOf(b);
  const Vec3 ea = a.halfExtents, eb = b.halfExtents;
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = dot(A[i], B[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelEpsilon;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {dot(d, A[0]), dot(d, A[1]), dot(d, A[2])};

  for (int i = 0; i < 3; ++i) {
    const float rb = eb.x * absR[i][0] + eb.y * absR[i][1] + eb.z * absR[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea.x * absR[0][j] + ea.y * absR[1][j] + ea.z * absR[2][j];
    const float tb = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tb) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // Centre offset projected on the cross product of A[i] and B[j]. For parallel edges that
      // product is zero, and the epsilon in ra and rb keeps rounding from reporting a gap.
      const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

std::optional<float> hit(const Ray& ray, const Sphere& s) {
  const Vec3 m = ray.origin - s.center;
  const float b = dot(m, ray.direction);
  const float c = sqrLength(m) - s.radius * s.radius;
  // The ray starts in or on the sphere. Past this line it starts outside, so b > 0 means it is
  // moving away.
  if (c <= 0) return 0.0f;
  if (b > 0) return std::nullopt;
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  // Nearer root of t*t + 2*b*t + c = 0, which relies on a unit direction. A sphere of radius 1
  // centred 5 ahead gives b = -5, c = 24, disc = 1 and a distance of 4.
  return -b - std::sqrt(disc);
}

// Slab test in the box's own frame.
std::optional<float> hit(const Ray& ray, const OrientedBox& box) {
  const Vec3 o = toBoxSpace(box, ray.origin);
  const Vec3 dir = rotate(inverse(box.rotation), ray.direction);
  // Starting at 0 makes an origin inside the box return 0 and leaves a box behind the ray with
  // near > far.
  float near = 0.0f;
  float far = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    // A ray parallel to this pair of faces misses if it starts outside them; otherwise they put no
    // limit on near and far, and the division by about zero is skipped.
    if (std::abs(dir[i]) < kParallelEpsilon) {
      if (std::abs(o[i]) > h) return std::nullopt;
      continue;
    }
    float t1 = (-h - o[i]) / dir[i];
    float t2 = (h - o[i]) / dir[i];
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return std::nullopt;
  }
  return near;
}

}  // namespace

Sphere boundingSphere(const Shape& shape) {
  if (const auto* box = std::get_if<OrientedBox>(&shape))
    return Sphere{box->center, length(box->halfExtents)};
  return std::get<Sphere>(shape);
}

bool isFinite(const Shape& shape) {
  const Sphere b = boundingSphere(shape);
  // One NaN or infinity makes the whole sum non-finite, so a single test covers all four numbers.
  return std::isfinite(b.center.x + b.center.y + b.center.z + b.radius);
}

bool overlaps(const Shape& a, const Shape& b) {
  if (!isFinite(a) || !isFinite(b)) return false;
  return std::visit([](const auto& x, const auto& y) { return overlap(x, y); }, a, b);
}

std::optional<float> intersect(const Ray& ray, const Shape& shape) {
  const Vec3 o = ray.origin, d = ray.direction;
  if (!isFinite(shape) || !std::isfinite(o.x + o.y + o.z + d.x + d.y + d.z)) return std::nullopt;
  return std::visit([&](const auto& s) { return hit(ray, s); }, shape);
}

}  // namespace engine
