// Shifts and turns the body (hips) in the IK pass while both feet hold the
// goals the animation gave them.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

using engine::Node;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

class offsetHips : public engine::Component {
 public:
  Vec3 hipsOffset{0, 0, 0};  // world axes; written by hipBLENDX
  bool useHTarget = false;   // take hipsOffset from hTarget in every IK pass
  Ref<Node> hTarget;
  Ref<engine::Animator> animator;  // the one on this node, found before the first frame
  bool useEul = true;
  Vec3 eul{0, 0, 0};  // Euler angles in degrees
  bool useTR = false;
  Ref<Node> TR;  // its world rotation is taken out of the body rotation
  Quat originalrotation = engine::identity();
  // Multiplied onto the body rotation; keeps its last value while neither
  // useTR nor useEul is on. All zero (never computed) turns nothing.
  Quat offsetR = engine::quatZero();
  bool useFeetR = true;  // hold the feet's rotations too

  static void reflect(engine::TypeBuilder<offsetHips>& t);

  void start() override;
  void onIkPass(int layer) override;
};

}  // namespace live_ik
