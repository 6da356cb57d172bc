/*
 * Supplies the steps from which a driver's late update is put together: reading the clock, reading
 * the clip time of the fixer's animator, picking a weight and blending two offset sets into
 * `rPlus`. The steps communicate through shared fields, so a driver must refresh the time before
 * asking for a weight, and store `weight` before calling blendSets.
 */
#include "pose_correction/blend_driver.hpp"

#include <limits>
#include <string>

#include "engine_interface/animation/humanoid_clips.hpp"
#include "engine_interface/core/time.hpp"
#include "humanoid/clip_time.hpp"
#include "pose_correction/required.hpp"

namespace pose_correction {

namespace {
// A built-in clip gets its length when an animator first uses it; filling it
// here gives the same length for one that no animator has used yet.
float lengthOf(const engine::Ref<engine::Clip>& ref, int index) {
  engine::Clip& clip = required(ref, "clipT.clip entry " + std::to_string(index));
  engine::expandBuiltinClip(clip);
  return clip.length;
}
}  // namespace

void BlendDriver::CLT::reflect(engine::TypeBuilder<CLT>& t) {
  t.field("getTime", &CLT::getTime).field("clip", &CLT::clip).field("time", &CLT::time);
}

void BlendDriver::start() {
  if (!clipT.getTime) return;
  clipT.time = engine::Array<float>(clipT.clip.items().size());
  for (i = 0; i < clipT.time.length(); ++i) clipT.time[i] = lengthOf(clipT.clip[i], i);
}

void BlendDriver::readClock() { timeNow = time().time(); }

pose_correction::fixerANM& BlendDriver::fixer() const { return required(fixerANM, "fixerANM"); }

void BlendDriver::readClipTime(const pose_correction::fixerANM& fixer) {
  animStateInfo = required(fixer.animator, "the fixer's animator").currentState(0);
  NTimex = animStateInfo.normalizedTime;
  NTime = humanoid::normalizedClipTime(NTimex);
}

float BlendDriver::weightAt(float curveTime) const {
  // In manual mode the curve is not touched and may stay unset; in curve mode an unset one faults.
  if (blendCtrl == c::manual) return blend;
  return required(aBlend, "aBlend").evaluate(curveTime);
}

void BlendDriver::blendSets(const RPlus& from, const RPlus& to) {
  // The clamp works on a copy: a curve value of 1.4 blends as 1 while `weight` still shows 1.4.
  const float w = engine::clamp01(weight);
  for (const BoneEntry& entry : kBodyEntries) {
    const Vec3 a = from.offset(entry);
    rPlus.offset(entry) = a + (to.offset(entry) - a) * w;
  }
}

int BlendDriver::following(int index) {
  // Adding 1 to the largest int would be undefined behaviour, so the fault is raised first.
  if (index == std::numeric_limits<int>::max())
    engine::raiseFault("no index follows " + std::to_string(index));
  return index + 1;
}

}  // namespace pose_correction
