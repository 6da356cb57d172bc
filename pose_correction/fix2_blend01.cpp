/*
 * Registers the fields of a two-slot driver and runs its late update, which refreshes both times
 * and passes the chosen one to the inherited blend.
 */
#include "pose_correction/fix2_blend01.hpp"

namespace pose_correction {

void fix2BLEND01::reflect(engine::TypeBuilder<fix2BLEND01>& t) {
  using D = fix2BLEND01;
  t.field("fixerANM", &D::fixerANM)
      .field("isOn", &D::isOn)
      .field("animStateInfo", &D::animStateInfo)
      .field("NTimex", &D::NTimex, engine::privateField())
      .field("NTime", &D::NTime)
      .field("blendCtrl", &D::blendCtrl)
      .field("blend", &D::blend, privateSlider(0, 1))
      .field("aBlend", &D::aBlend)
      .field("timeCtrl", &D::timeCtrl)
      .field("timeNow", &D::timeNow)
      .field("clipT", &D::clipT)
      .field("weight", &D::weight)
      .field("rPlus", &D::rPlus)
      .field("i", &D::i, engine::privateField());
}

void fix2BLEND01::lateUpdate() {
  if (!isOn) return;
  // The clock and the clip time must both be read before timeBase(), which only returns fields
  // they fill.
  readClock();
  pose_correction::fixerANM& target = fixer();
  readClipTime(target);
  blendFirstTwoSets(target, timeBase());
}

}  // namespace pose_correction
