/*
 * Calls engine::typeOf once for each of eight component classes and keeps no result, so the calls
 * matter only for their effect; a further component class needs both its include and its own line
 * here.
 */
#include "curve_editing/register_types.hpp"

#include "curve_editing/b_clicks.hpp"
#include "curve_editing/dd_cam_selector.hpp"
#include "curve_editing/edit_curve_point.hpp"
#include "curve_editing/multi_edit_curve.hpp"
#include "curve_editing/slider_display.hpp"
#include "curve_editing/slider_min_max.hpp"
#include "curve_editing/slider_n_time.hpp"
#include "curve_editing/slider_selection.hpp"

namespace curve_editing {

void registerCurveEditingTypes() {
  engine::typeOf<editCurvePoint>();
  engine::typeOf<multiEditCurve>();
  engine::typeOf<sliderMinMax>();
  engine::typeOf<sliderSelection>();
  engine::typeOf<sliderNTime>();
  engine::typeOf<sliderDisplay>();
  engine::typeOf<BClicks>();
  engine::typeOf<DDCamSelector>();
}

}  // namespace curve_editing
