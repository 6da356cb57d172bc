/*
 * Finds the time line segment that holds the current time, blends the two neighbouring offset sets
 * of the fixer by a weight, and applies the result to the bones. The segment index `ix` persists
 * between frames and links the steps: it selects the sets, the boundaries and the optional curve.
 */
#include "pose_correction/fix2_blend_x.hpp"

#include <string>

#include "pose_correction/offset_passes.hpp"
#include "pose_correction/required.hpp"

namespace pose_correction {

void fix2BLENDX::TD::reflect(engine::TypeBuilder<TD>& t) {
  t.field("timex", &TD::timex).field("xpre", &TD::xpre).field("xnow", &TD::xnow);
}

void fix2BLENDX::reflect(engine::TypeBuilder<fix2BLENDX>& t) {
  using D = fix2BLENDX;
  t.field("fixerANM", &D::fixerANM)
      .field("isOn", &D::isOn)
      .field("clipT", &D::clipT)
      .field("blendCtrl", &D::blendCtrl)
      .field("blend", &D::blend, privateSlider(0, 1))
      .field("aBlend", &D::aBlend)
      .field("seqCurves", &D::seqCurves)
      .field("aBlends", &D::aBlends)
      .field("timeCtrl", &D::timeCtrl)
      .field("timeNow", &D::timeNow)
      .field("animStateInfo", &D::animStateInfo)
      .field("NTimex", &D::NTimex, engine::privateField())
      .field("NTime", &D::NTime)
      .field("ix", &D::ix)
      .field("seqTime", &D::seqTime)
      .field("timed", &D::timed)
      .field("weight", &D::weight)
      .field("rPlus", &D::rPlus)
      .field("i", &D::i, engine::privateField());
}

void fix2BLENDX::lateUpdate() {
  if (!isOn) return;
  pose_correction::fixerANM& target = fixer();
  target.addR = false;
  if (timeCtrl == t::time) readClock();
  readClipTime(target);
  findSegment(timeBase());
  const int next = following(ix);
  timed.xpre = ix;
  timed.xnow = next;
  if (timeCtrl == t::ntime) {
    // Rescales clip time to the segment: with boundaries 0, 0.4 and 1, an `NTime` of 0.55 falls in
    // segment 1 and gives 0.15 / 0.6 = 0.25. In time mode `seqTime` keeps its earlier value.
    const float start = timed.timex[ix], length = timed.timex[next] - start;
    // Only a scene value of ix can name such a segment: a matched one has a length.
    if (length == 0) engine::raiseFault("segment " + std::to_string(ix) + " has no length");
    seqTime = (NTime - start) / length;
  }
  weight = segmentWeight();
  target.i = ix;

  blendSets(target.rPlus[ix], target.rPlus[next]);
  const OffsetSource blended(rPlus);
  // The two passes serve opposite modes, so a bone is changed by at most one of them.
  applyPass(target, Pass::multiply, blended);
  applyPass(target, Pass::equal, blended);
}

void fix2BLENDX::findSegment(float time) {
  // A time equal to a boundary belongs to the segment that starts there. With fewer than two
  // boundaries the loop body does not run and `ix` stays.
  for (i = 0; i < timed.timex.length() - 1; ++i)
    if (timed.timex[i] <= time && time < timed.timex[i + 1]) ix = i;
}

float fix2BLENDX::segmentWeight() const {
  // `seqTime` must already be current here. Outside this combination the weight comes from the
  // fixed value or the single curve.
  if (blendCtrl == c::curve && timeCtrl == t::ntime && seqCurves)
    return required(aBlends[ix], "aBlends entry " + std::to_string(ix)).evaluate(seqTime);
  return weightAt(timeBase());
}

}  // namespace pose_correction
