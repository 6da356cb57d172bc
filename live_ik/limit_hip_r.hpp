// Limits how far the hips turn about the character's up axis: once the turn
// leaves [minAngle, maxAngle] the limiter latches, root motion stops, both
// feet stay pinned where they were and the hips keep facing the point they
// faced at that moment.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

using engine::Node;
using engine::Ref;
using engine::Vec3;

class limitHipR : public engine::Component {
 public:
  enum class iz { none = 0, over = 1, below = 2 };
  friend constexpr int enumCount(iz) { return 3; }

  // The feet's IK goal positions captured with the latch.
  struct IKP {
    Vec3 lFoot{0, 0, 0};
    Vec3 rFoot{0, 0, 0};
    static void reflect(engine::TypeBuilder<IKP>& t);
  };

  float hipRAngle = 0;  // degrees, measured every frame
  Ref<engine::Animator> animator;
  Ref<Node> man;  // its forward and up directions are the reference
  Ref<Node> hip;
  float maxAngle = 45;
  float minAngle = -45;
  Vec3 hipLookAtP{0, 0, 0};
  iz beyond = iz::none;  // leaves none once, never to return
  IKP ikP;

  static void reflect(engine::TypeBuilder<limitHipR>& t);

  // Signed angle in degrees, in [-180, 180], of `v` about `axis` away from
  // `forward`: positive toward axis x forward, or toward forward x axis when
  // `clockwise`.
  static float AngleOffAroundAxis(Vec3 v, Vec3 forward, Vec3 axis, bool clockwise);

  void update() override;
  bool handlesRootMotion() const override { return true; }
  void onRootMotion() override;
  void onIkPass(int layer) override;
  void lateUpdate() override;

 private:
  void latch(iz side);
};

}  // namespace live_ik
