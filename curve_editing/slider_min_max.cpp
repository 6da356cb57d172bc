#include "curve_editing/slider_min_max.hpp"

#include "motion_recorder/record_n_play.hpp"

namespace curve_editing {

void sliderMinMax::DSP::reflect(engine::TypeBuilder<DSP>& t) {
  t.field("min", &DSP::min).field("max", &DSP::max);
}

void sliderMinMax::reflect(engine::TypeBuilder<sliderMinMax>& t) {
  t.field("isOn", &sliderMinMax::isOn)
      .field("RecordNPlay", &sliderMinMax::recordNPlay)
      .field("minSlider", &sliderMinMax::minSlider)
      .field("maxSlider", &sliderMinMax::maxSlider)
      .field("minSliderX", &sliderMinMax::minSliderX)
      .field("maxSliderX", &sliderMinMax::maxSliderX)
      .field("display", &sliderMinMax::display);
}

}  // namespace curve_editing
