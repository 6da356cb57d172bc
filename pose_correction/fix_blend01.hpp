// A two-slot blend driver whose curve `aBlend` is always read at normalized
// clip time; `timeCtrl` chooses the time of its cue stepper, which steps
// through `timed` and which nothing else reads.
#pragma once

#include "pose_correction/two_slot_blend.hpp"

namespace pose_correction {

class fixBLEND01 : public TwoSlotBlend {
 public:
  struct TD {
    engine::Array<float> time;  // cue times in the unit of `timeCtrl`
    engine::Array<int> x;       // set numbers
    int xnow = 0;
    int ix = 0;  // the next cue; only grows
    int xpre = 0;
    static void reflect(engine::TypeBuilder<TD>& t);
  };

  TD timed;

  static void reflect(engine::TypeBuilder<fixBLEND01>& t);
  void lateUpdate() override;

 private:
  // Passes at most one cue per frame, and never reads past either table.
  void stepCue(float time);
};

}  // namespace pose_correction
