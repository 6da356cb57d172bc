// Moves the character late in the frame so that one foot lands on a world point.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

using engine::Node;
using engine::Ref;
using engine::Vec3;

class matchRoot : public engine::Component {
 public:
  enum class x { lFoot = 0, rFoot = 1 };
  enum class z { VZero = 0, bodyP = 1, rootP = 2 };
  friend constexpr int enumCount(x) { return 2; }
  friend constexpr int enumCount(z) { return 3; }

  Ref<engine::Animator> animator;
  Ref<Node> boneX;  // the foot, found from `bone` before the first frame
  x bone = x::lFoot;
  z P = z::VZero;  // only VZero does anything
  Vec3 offset0{0, 0, 0};
  Vec3 offset{0, 0, 0};  // where the foot is to land

  static void reflect(engine::TypeBuilder<matchRoot>& t);

  void start() override;
  void lateUpdate() override;
};

}  // namespace live_ik
