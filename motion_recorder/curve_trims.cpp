// The trims of the used range [iStart, samples): both measure the right-hand
// curve points, so they see the take as it stood when the curve points were
// built, and a curve point moved by an editor counts by its new place.
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {
namespace curve_take {

// A sample without a curve point, met before a match, ends the search with
// nothing changed; so does a right hand that was not recorded.
void setStartToNonZero(CurveTake take, int end) {
  const Array<Ref<Node>>& points = take.curve.points.RightHand;
  int& ix = take.ix;
  for (ix = 0; ix < end; ++ix) {
    const Node* point = pointAt(points, ix);
    if (!point) return;
    if (!engine::isZero(point->position())) {
      take.iStart = ix;
      ix = end;
      return;
    }
  }
}

// The range ends one sample before the first right-hand curve point at the
// origin. A sample without a curve point, met before that, ends the search
// with nothing changed.
bool setEndToNonZero(CurveTake take, int end) {
  const Array<Ref<Node>>& points = take.curve.points.RightHand;
  int& ix = take.ix;
  for (ix = take.iStart; ix < end; ++ix) {
    const Node* point = pointAt(points, ix);
    if (!point) return false;
    if (engine::isZero(point->position())) {
      take.samples = ix - 1;
      ix = end;
      return true;
    }
  }
  return true;
}

}  // namespace curve_take

}  // namespace motion_recorder
