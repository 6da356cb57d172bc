/*
 * Measures polylines by arc length and keeps a node at a travelled distance along one. The ways of
 * moving the follower change distance_ or height_ and then call place(), which clamps the distance
 * and writes the node's position and rotation.
 */
#include "engine_interface/physics/path_follower.hpp"

#include <algorithm>
#include <cmath>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/core/node.hpp"
#include "engine_interface/core/time.hpp"

namespace engine {

void Path::reflect(TypeBuilder<Path>& t) { t.field("points", &Path::points); }

double Path::length() const {
  double total = 0;
  for (int i = 1; i < points.length(); ++i) total += distance(points[i - 1], points[i]);
  return total;
}

Path::Pose Path::at(double distanceAlong) const {
  if (points.empty()) return {};
  Pose pose{points[0], {0, 0, 0}};
  double left = std::max(0.0, distanceAlong);
  for (int i = 1; i < points.length(); ++i) {
    const Vec3 a = points[i - 1], b = points[i];
    const double segment = distance(a, b);
    // Repeated points have no direction to normalize, so the last segment's direction is kept.
    if (segment <= 0) continue;
    pose.direction = normalized(b - a);
    if (left < segment) {
      // With points (0,0,0), (3,0,0), (3,0,4) and distance 5, the first segment uses up 3 and the
      // remaining 2 of 4 gives (3,0,2).
      pose.position = a + (b - a) * static_cast<float>(left / segment);
      return pose;
    }
    left -= segment;
    pose.position = b;
  }
  return pose;
}

void PathFollower::reflect(TypeBuilder<PathFollower>& t) {
  t.field("path", &PathFollower::path)
      .field("follow", &PathFollower::follow)
      .field("speed", &PathFollower::speed)
      .field("startPosition", &PathFollower::startPosition_)
      .field("motionOffset", &PathFollower::motionOffset)
      .field("distanceTravelled", &PathFollower::distance_, unstored())
      .method("moveForward", &PathFollower::moveForward);
}

void PathFollower::setStartPosition(double fraction) {
  startPosition_ = fraction;
  distance_ = path ? fraction * path->length() : 0.0;
  place();
}

void PathFollower::moveForward(float distance) {
  distance_ += distance;
  place();
}

bool PathFollower::placesItsNode() const {
  return Engine::isLive(*this) && path && !path->points.empty();
}

void PathFollower::setHeightAbovePath(float height) {
  height_ = height;
  place();
}

void PathFollower::start() { setStartPosition(startPosition_); }

void PathFollower::update() {
  if (follow) distance_ += static_cast<double>(speed) * time().deltaTime();
  place();
}

void PathFollower::place() {
  if (!path || path->points.empty()) return;
  // std::clamp lets NaN through, so NaN is sent to the start first. Storing the clamped value
  // keeps overshoot from piling up: a follower pushed past the end turns back at once.
  distance_ = std::isnan(distance_) ? 0.0 : std::clamp(distance_, 0.0, path->length());
  const Path::Pose pose = path->at(distance_);
  const Vec3 up(0, 1, 0);
  Vec3 right = normalized(cross(up, pose.direction));
  // A vertical or zero direction has no usable cross product with up, so any horizontal axis
  // serves for the sideways offset.
  if (isZero(right)) right = anyPerpendicular(up);
  node().setPosition(pose.position + right * motionOffset.x + up * (motionOffset.y + height_));
  if (!isZero(pose.direction)) node().setRotation(lookRotation(pose.direction, up));
}

}  // namespace engine
