/*
 * Steps through a list of timed cues, each naming two offset sets, and blends the pair in force
 * onto the fixer's bones. The cue step runs before the window test, so cues also advance while the
 * effect is suppressed.
 */
#include "pose_correction/fix_blend_x.hpp"

#include "pose_correction/offset_passes.hpp"

namespace pose_correction {

void fixBLENDX::X::reflect(engine::TypeBuilder<X>& t) {
  t.field("xpre", &X::xpre).field("xnow", &X::xnow);
}

void fixBLENDX::TD::reflect(engine::TypeBuilder<TD>& t) {
  t.field("timex", &TD::timex)
      .field("ix", &TD::ix)
      .field("x", &TD::x)
      .field("xpre", &TD::xpre)
      .field("xnow", &TD::xnow);
}

void fixBLENDX::reflect(engine::TypeBuilder<fixBLENDX>& t) {
  using D = fixBLENDX;
  t.field("fixerANM", &D::fixerANM)
      .field("isOn", &D::isOn)
      .field("clipT", &D::clipT)
      .field("blendCtrl", &D::blendCtrl)
      .field("blend", &D::blend, privateSlider(0, 1))
      .field("aBlend", &D::aBlend)
      .field("timeCtrl", &D::timeCtrl)
      .field("timeNow", &D::timeNow)
      .field("animStateInfo", &D::animStateInfo)
      .field("NTimex", &D::NTimex, engine::privateField())
      .field("NTime", &D::NTime)
      .field("noEffectExcept", &D::noEffectExcept)
      .field("timed", &D::timed)
      .field("weight", &D::weight)
      .field("exTime", &D::exTime)
      .field("rPlus", &D::rPlus)
      .field("i", &D::i, engine::privateField());
}

void fixBLENDX::lateUpdate() {
  if (!isOn) return;
  pose_correction::fixerANM& target = fixer();
  target.addR = false;
  readClock();
  readClipTime(target);
  const float at = timeBase();
  stepCue(at);
  // Both window ends count as inside: with times 1 and 4, the driver acts at 4 but not at 4.1.
  // With `noEffectExcept` off, `exTime` is left as it was.
  if (noEffectExcept) exTime = at < timed.timex[0] || at > timed.timex[1];
  if (exTime) return;

  weight = weightAt(at);
  blendSets(target.rPlus[timed.xpre], target.rPlus[timed.xnow]);
  const OffsetSource blended(rPlus);
  applyPass(target, Pass::multiply, blended);
  // From set 0, weight 0 leaves the rotations of equal-mode bones as animated, though an
  // equal-mode hips position is still set outright.
  if (timed.xpre != 0)
    applyPass(target, Pass::equal, blended);
  else
    applyPass(target, Pass::slerp, blended, engine::clamp01(weight));
}

void fixBLENDX::stepCue(float time) {
  if (!(time >= timed.timex[timed.ix])) return;
  const X& cue = timed.x[timed.ix];
  timed.xpre = cue.xpre;
  timed.xnow = cue.xnow;
  // The index stops at the last cue, which then sets the same pair again on each later frame that
  // reaches its time.
  if (timed.ix < timed.x.length() - 1) ++timed.ix;
}

}  // namespace pose_correction
