// Paths authored in the scene and the follower that moves a node along one by
// arc length.
#pragma once

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/component.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/object.hpp"

namespace engine {

// A polyline of world positions, measured by arc length.
class Path : public Component {
 public:
  Array<Vec3> points;

  static void reflect(TypeBuilder<Path>& t);

  double length() const;
  struct Pose {
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 0};  // unit; zero when the path has no length
  };
  // The point at `distance` from the first point, clamped to the path's ends;
  // at a corner the direction is that of the segment that starts there.
  Pose at(double distance) const;
};

// Places its node on the path every frame while it is live: at the travelled
// distance, facing along the path, shifted by the motion offset (x to the
// path's right-hand side, y up) and by the height that a rigid body on the node
// has risen above the path.
class PathFollower : public Component {
 public:
  Ref<Path> path;
  bool follow = false;
  float speed = 0;  // units per second of scaled time
  Vec2 motionOffset{0, 0};

  static void reflect(TypeBuilder<PathFollower>& t);

  double startPosition() const { return startPosition_; }
  // Sets the start as a fraction of the path's length and moves there now.
  void setStartPosition(double fraction);
  // Moves along the path by `distance` now (back for a negative one).
  void moveForward(float distance);
  double distanceTravelled() const { return distance_; }

  // True while the follower is live and has a path with points to place its
  // node on.
  bool placesItsNode() const;
  float heightAbovePath() const { return height_; }
  void setHeightAbovePath(float height);

  void start() override;
  void update() override;

 private:
  void place();

  double startPosition_ = 0;
  double distance_ = 0;
  float height_ = 0;
};

}  // namespace engine
