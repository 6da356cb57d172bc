// What the four blend drivers share. A driver holds a scene reference to a
// pose fixer, and while it is on, takes over the fixer's offset application
// late in the frame: it blends two of the fixer's offset sets into its own
// set `rPlus` by a weight, a fixed `blend` or the curve `aBlend` read at a
// time, and applies that set to the fixer's bones. Time is the scaled clock
// (`timeNow`) or the normalized clip time of the fixer's animator (`NTime`).
#pragma once

#include "engine_interface/animation/animator_types.hpp"
#include "engine_interface/animation/clip.hpp"
#include "engine_interface/animation/curve.hpp"
#include "engine_interface/core/array.hpp"
#include "engine_interface/core/component.hpp"
#include "pose_correction/fixer_anm.hpp"

namespace pose_correction {

class BlendDriver : public engine::Component {
 public:
  // The weight source.
  enum class c { manual = 0, curve = 1 };
  // The time base.
  enum class t { ntime = 0, time = 1 };
  friend constexpr int enumCount(c) { return 2; }
  friend constexpr int enumCount(t) { return 2; }

  // The clip-length aid: before the first frame, with `getTime` on, `time`
  // takes the length in seconds of each clip of `clip`.
  struct CLT {
    bool getTime = false;
    engine::Array<engine::Ref<engine::Clip>> clip;
    engine::Array<float> time;
    static void reflect(engine::TypeBuilder<CLT>& t);
  };
  using RPlus = pose_correction::RPlus;

  engine::Ref<pose_correction::fixerANM> fixerANM;
  bool isOn = false;
  CLT clipT;
  c blendCtrl = c::manual;
  engine::Ref<engine::Curve> aBlend;
  t timeCtrl = t::ntime;
  float timeNow = 0;
  engine::AnimatorStateInfo animStateInfo;
  float NTime = 0;
  float weight = 0;  // as obtained; clamped to [0, 1] where it is used
  RPlus rPlus;       // the blended set; its finger members keep the scene's values

  void start() override;

 protected:
  float blend = 0.5f;
  float NTimex = 0;
  int i = 0;  // loop counter of the clip-length aid

  // `timeNow` = the scaled engine clock.
  void readClock();
  // The fixer; faults when the reference is not set.
  pose_correction::fixerANM& fixer() const;
  // `animStateInfo`, `NTimex` and `NTime` from layer 0 of the fixer's animator.
  void readClipTime(const pose_correction::fixerANM& fixer);
  // The value of the chosen time base.
  float timeBase() const { return timeCtrl == t::time ? timeNow : NTime; }
  // `blend`, or `aBlend` read at `curveTime`.
  float weightAt(float curveTime) const;
  // The 23 body members of `rPlus` = from + (to - from) * weight clamped to
  // [0, 1], component by component.
  void blendSets(const RPlus& from, const RPlus& to);
  // index + 1, faulting where that leaves the integers.
  static int following(int index);

  // A private field that the scene stores and the panel edits with a slider.
  static engine::FieldOptions privateSlider(float lo, float hi) {
    engine::FieldOptions o = engine::slider(lo, hi);
    o.isPrivate = true;
    return o;
  }
};

}  // namespace pose_correction
