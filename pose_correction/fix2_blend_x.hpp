// The segment blend driver: boundary times cut the time line into segments;
// in segment k the driver blends the fixer's set k (weight 0) toward set k + 1
// (weight 1), by a fixed weight, one curve, or in normalized-time mode one
// curve per segment read at the position within the segment. It writes the
// current segment into the fixer's applied-set index `i`.
#pragma once

#include "pose_correction/blend_driver.hpp"

namespace pose_correction {

class fix2BLENDX : public BlendDriver {
 public:
  struct TD {
    engine::Array<float> timex;  // boundaries in the unit of the time base
    int xpre = 0;                // the segment's sets: ix and ix + 1
    int xnow = 0;
    static void reflect(engine::TypeBuilder<TD>& t);
  };

  bool seqCurves = false;  // in ntime mode with `curve`: the current segment's curve
  engine::Array<engine::Ref<engine::Curve>> aBlends;
  int ix = 0;         // current segment, kept while no segment matches
  float seqTime = 0;  // position within segment ix in ntime mode: 0 at its start, 1 at its end
  TD timed;

  static void reflect(engine::TypeBuilder<fix2BLENDX>& t);
  void lateUpdate() override;

 private:
  // `ix` = the last segment k with timex[k] <= time < timex[k + 1].
  void findSegment(float time);
  float segmentWeight() const;
};

}  // namespace pose_correction
