// The IK goals of hands and feet and the hints of elbows and knees that an
// animator's IK pass reads and writes, and the limb solve that follows it.
#pragma once

#include <array>

#include "engine_interface/animation/animated_pose.hpp"
#include "engine_interface/animation/animator_types.hpp"

namespace engine {

class IkGoals {
 public:
  struct Goal {
    Vec3 position{0, 0, 0};
    Quat rotation = identity();
    float positionWeight = 0;
    float rotationWeight = 0;
  };
  struct Hint {
    Vec3 position{0, 0, 0};
    float weight = 0;
  };

  // Every goal reads as its bone's world pose and every hint as its joint's
  // world position, all weights 0. Bones the rig lacks read as the origin.
  void capture(const AnimatedPose& pose);
  Goal& goal(AvatarIKGoal which);
  Hint& hint(AvatarIKHint which);

  // Solves each limb with a goal weight above 0 toward its goal, bending
  // toward its hint; limbs the rig lacks are left alone.
  void solve(const AnimatedPose& pose) const;

 private:
  std::array<Goal, 4> goals_;
  std::array<Hint, 4> hints_;
};

}  // namespace engine
