// Inline bodies of the node transform's hot paths, included by node.hpp. A
// vector or quaternion passed by value arrives split over two registers, and
// an out-of-line body puts it back together through memory, a stall longer
// than its arithmetic; inline, a loop of writes also overlaps one node with
// the next.
#pragma once

#include <cmath>

#include "engine_interface/core/node.hpp"

namespace engine {

namespace detail {
inline const Node::Pose kIdentityPose{};

inline Vec3 divideScale(Vec3 v, Vec3 s) {
  auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

// World writes turn a world value into a local one through the parent's world
// rotation, which is unit to float precision: its conjugate is its inverse.
inline Quat conjugate(Quat q) { return quat(-q.x, -q.y, -q.z, q.w); }

inline float norm2(Quat q) { return q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w; }

// A rotation written in world space, made local and normalised once, in float.
// Far from unit length, zero or not finite, the float sums could lose it: that
// rare input takes the careful double-precision path of sanitizeRotation (a
// zero or non-finite rotation counts as the identity).
inline Quat localFromWorld(Quat parentInverse, Quat q) {
  const float n = norm2(q);
  if (!(n > 1e-20f && n < 1e20f)) return sanitizeRotation(parentInverse * sanitizeRotation(q));
  const Quat local = parentInverse * q;
  const float k = 1.0f / std::sqrt(norm2(local));
  return quat(local.x * k, local.y * k, local.z * k, local.w * k);
}

}  // namespace detail

inline const Node::Pose& Node::parentWorld() const {
  return parent_ && !parent_->isSceneRoot_ ? parent_->world() : detail::kIdentityPose;
}
inline Vec3 Node::worldPositionUnder(const Pose& parent, Vec3 local) {
  if (&parent == &detail::kIdentityPose) return local;
  return parent.position + engine::rotate(parent.rotation, parent.scale * local);
}
inline Quat Node::worldRotationUnder(const Pose& parent, Quat local) {
  return &parent == &detail::kIdentityPose ? local : parent.rotation * local;
}
inline void Node::restoreLocalRotation(Quat q) {
  const double norm = static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                      static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w;
  if (!(std::fabs(norm - 1.0) <= 1e-6)) return setLocalRotation(q);
  localRotation_ = q;
  eulerHintValid_ = false;
  stampPose();
  markWorldDirty();
}
inline void Node::composeWorld(const Pose& parent) const {
  world_.position = worldPositionUnder(parent, localPosition_);
  world_.rotation = worldRotationUnder(parent, localRotation_);
  world_.scale = &parent == &detail::kIdentityPose ? localScale_ : parent.scale * localScale_;
  worldDirty_ = false;
}

// World writes read the parent's pose once and leave this node's world pose
// composed, so the next read needs no update; only the children go dirty. A
// clean pose was composed under the same parent pose, so only the parts the
// write changes are composed again: the others would come out the same.
template <bool kPosition, bool kRotation>
inline void Node::writeWorldPose(Vec3 p, Quat q) {
  const Pose& parent = parentWorld();
  Vec3 position = localPosition_;
  Quat rotation = localRotation_;
  if constexpr (kPosition) {
    const Vec3 unscaled = engine::rotate(detail::conjugate(parent.rotation), p - parent.position);
    // Dividing by a unit scale is exact: skip the three divisions.
    position = parent.scale == Vec3(1) ? unscaled : detail::divideScale(unscaled, parent.scale);
    localPosition_ = position;
  }
  if constexpr (kRotation) {
    rotation = detail::localFromWorld(detail::conjugate(parent.rotation), q);
    localRotation_ = rotation;
    eulerHintValid_ = false;
  }
  if (worldDirty_) {
    composeWorld(parent);
  } else {
    if constexpr (kPosition) world_.position = worldPositionUnder(parent, position);
    if constexpr (kRotation) world_.rotation = worldRotationUnder(parent, rotation);
  }
  stampPose();
  if (!children_.empty()) markChildrenDirty();
}

inline void Node::setPosition(Vec3 p) { writeWorldPose<true, false>(p, identity()); }
inline void Node::setRotation(Quat q) { writeWorldPose<false, true>(Vec3(0), q); }
inline void Node::setPositionAndRotation(Vec3 p, Quat q) { writeWorldPose<true, true>(p, q); }

}  // namespace engine
