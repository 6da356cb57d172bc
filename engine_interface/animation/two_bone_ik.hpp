// Analytic two-bone IK: turns an upper and a middle bone so that the end bone
// reaches a point, bending in the plane that a hint point gives.
#pragma once

#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/node.hpp"

namespace engine {

struct TwoBoneTarget {
  Vec3 position{0, 0, 0};
  Quat rotation = identity();
  float positionWeight = 0;  // blends the end's position from where it is toward `position`
  float rotationWeight = 0;  // blends the end's rotation toward `rotation`
  Vec3 hint{0, 0, 0};
  float hintWeight = 0;  // 0: keep the chain's current bend plane
};

// Works in world space, so it holds for moved, turned and scaled
// hierarchies. A target out of reach straightens the chain toward it.
void solveTwoBoneIk(Node& upper, Node& middle, Node& end, const TwoBoneTarget& target);

}  // namespace engine
