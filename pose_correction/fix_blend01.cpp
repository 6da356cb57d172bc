/*
 * Runs a two-slot blend and, beside it, a cue stepper that walks through `timed`. Each late update
 * refreshes both times, lets the stepper pass a cue and then blends at normalized clip time.
 */
#include "pose_correction/fix_blend01.hpp"

namespace pose_correction {

void fixBLEND01::TD::reflect(engine::TypeBuilder<TD>& t) {
  t.field("time", &TD::time)
      .field("x", &TD::x)
      .field("xnow", &TD::xnow)
      .field("ix", &TD::ix, engine::hidden())
      .field("xpre", &TD::xpre);
}

void fixBLEND01::reflect(engine::TypeBuilder<fixBLEND01>& t) {
  using D = fixBLEND01;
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
      .field("timed", &D::timed)
      .field("clipT", &D::clipT)
      .field("weight", &D::weight)
      .field("rPlus", &D::rPlus)
      .field("i", &D::i, engine::privateField());
}

void fixBLEND01::lateUpdate() {
  if (!isOn) return;
  readClock();
  pose_correction::fixerANM& target = fixer();
  readClipTime(target);
  stepCue(timeBase());
  blendFirstTwoSets(target, NTime);
}

void fixBLEND01::stepCue(float time) {
  // Passing a cue reads the entry after it in `x`, hence the tighter bound. With times {1, 3} and
  // x {0, 2, 5}, time 1 sets `xnow` to 2, and time 3 sets it to 5 with 2 moved to `xpre`.
  const bool cueLeft =
      timed.ix >= 0 && timed.ix < timed.time.length() && timed.ix < timed.x.length() - 1;
  if (!cueLeft || !(time >= timed.time[timed.ix])) return;
  timed.xpre = timed.xnow;
  ++timed.ix;
  timed.xnow = timed.x[timed.ix];
}

}  // namespace pose_correction
