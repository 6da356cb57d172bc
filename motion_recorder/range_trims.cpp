// The trims of the used range [iStart, samples): both measure the right-hand
// curve points, so they see the take as it stood when the curve points were
// built, and a curve point moved by an editor counts by its new place.
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

// A sample without a curve point, met before a match, ends the search with
// nothing changed; so does a right hand that was not recorded.
void RecordNPlay::setStartToNonZero() {
  const Array<Ref<Node>>& points = curve.points.RightHand;
  for (ix = 0; ix < samplesRec; ++ix) {
    const Node* point = pointAt(points, ix);
    if (!point) return;
    if (!engine::isZero(point->position())) {
      iStart = ix;
      ix = samplesRec;
      return;
    }
  }
}

// The range ends one sample before the first right-hand curve point at the
// origin, so the last recorded sample stays outside it as the partner of
// time-mode interpolation.
void RecordNPlay::setEndToNonZero() {
  const Array<Ref<Node>>& points = curve.points.RightHand;
  for (ix = iStart; ix < samplesRec; ++ix) {
    const Node* point = pointAt(points, ix);
    if (!point) return;
    if (engine::isZero(point->position())) {
      samples = ix - 1;
      ix = samplesRec;
      return;
    }
  }
}

}  // namespace motion_recorder
