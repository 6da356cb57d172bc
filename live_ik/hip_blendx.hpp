// Drives an offsetHips component's hip offset from three authored curves,
// one per axis, over the normalized clip time or the engine clock.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/curve.hpp"
#include "engine_interface/core/engine.hpp"
#include "live_ik/offset_hips.hpp"

namespace live_ik {

using engine::Curve;

class hipBLENDX : public engine::Component {
 public:
  enum class t { ntime = 0, time = 1 };
  friend constexpr int enumCount(t) { return 2; }

  Ref<engine::Animator> animator;
  Ref<live_ik::offsetHips> offsetHips;
  // A missing curve leaves its axis's value as it is.
  Ref<Curve> aCurveX, aCurveY, aCurveZ;
  float x = 0, y = 0, z = 0;
  Vec3 hipsOffset{0, 0, 0};
  t timeCtrl = t::ntime;
  float timeNow = 0;
  engine::AnimatorStateInfo animStateInfo;
  float NTimex = 0;
  float NTime = 0;

  static void reflect(engine::TypeBuilder<hipBLENDX>& builder);

  void update() override;
};

}  // namespace live_ik
