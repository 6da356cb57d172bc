// World-space shapes of colliders and the geometric tests that physics runs on
// them: overlap of two shapes and the first point where a ray meets a shape.
#pragma once

#include <optional>
#include <variant>

#include "engine_interface/core/maths.hpp"

namespace engine {

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
};

struct OrientedBox {
  Vec3 center{0, 0, 0};
  Quat rotation = identity();
  Vec3 halfExtents{0.5f, 0.5f, 0.5f};
};

struct Sphere {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
};

using Shape = std::variant<OrientedBox, Sphere>;

// The smallest sphere around the shape's bounding box.
Sphere boundingSphere(const Shape& shape);

// A shape with a non-finite centre or size meets nothing.
bool isFinite(const Shape& shape);

// True when the shapes share at least one point; touching counts.
bool overlaps(const Shape& a, const Shape& b);

// Distance along the ray to the first point of the shape: 0 when the ray starts
// inside it, nothing when the ray misses it.
std::optional<float> intersect(const Ray& ray, const Shape& shape);

}  // namespace engine
