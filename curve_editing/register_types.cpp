#include "curve_editing/register_types.hpp"

#include "curve_editing/slider_min_max.hpp"

namespace curve_editing {

void registerCurveEditingTypes() { engine::typeOf<sliderMinMax>(); }

}  // namespace curve_editing
