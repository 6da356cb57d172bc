/*
 * Samples up to three curves each frame and writes the result into an offsetHips component, whose
 * IK pass adds it to the body position. Clock and clip readings are refreshed first, and timeCtrl
 * picks which of them the curves are read at.
 */
#include "live_ik/hip_blendx.hpp"

#include <array>

#include "humanoid/clip_time.hpp"

namespace live_ik {

namespace {

// Pairs a curve member with the value member it fills, so one loop serves all three axes.
struct Axis {
  Ref<Curve> hipBLENDX::*curve;
  float hipBLENDX::*value;
};
constexpr std::array<Axis, 3> kAxes = {{
    {&hipBLENDX::aCurveX, &hipBLENDX::x},
    {&hipBLENDX::aCurveY, &hipBLENDX::y},
    {&hipBLENDX::aCurveZ, &hipBLENDX::z},
}};

}  // namespace

void hipBLENDX::reflect(engine::TypeBuilder<hipBLENDX>& builder) {
  builder.field("animator", &hipBLENDX::animator)
      .field("offsetHips", &hipBLENDX::offsetHips)
      .field("aCurveX", &hipBLENDX::aCurveX)
      .field("aCurveY", &hipBLENDX::aCurveY)
      .field("aCurveZ", &hipBLENDX::aCurveZ)
      .field("x", &hipBLENDX::x)
      .field("y", &hipBLENDX::y)
      .field("z", &hipBLENDX::z)
      .field("hipsOffset", &hipBLENDX::hipsOffset)
      .field("timeCtrl", &hipBLENDX::timeCtrl)
      .field("timeNow", &hipBLENDX::timeNow)
      .field("animStateInfo", &hipBLENDX::animStateInfo)
      .field("NTimex", &hipBLENDX::NTimex)
      .field("NTime", &hipBLENDX::NTime);
}

void hipBLENDX::update() {
  timeNow = time().time();
  animStateInfo = animator->currentState(0);
  NTimex = animStateInfo.normalizedTime;
  NTime = humanoid::normalizedClipTime(NTimex);
  // The time fields above stay current even with no component to drive.
  if (!offsetHips) return;

  const float at = timeCtrl == t::time ? timeNow : NTime;
  for (const Axis& axis : kAxes)
    if (const Curve* curve = (this->*axis.curve).get()) this->*axis.value = curve->evaluate(at);
  // With useHTarget on, offsetHips replaces this value in its own IK pass.
  hipsOffset = {x, y, z};
  offsetHips->hipsOffset = hipsOffset;
}

}  // namespace live_ik
