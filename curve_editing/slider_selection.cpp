/*
 * Refreshes the two slider values, their order and their labels on each update by handing the
 * component's own fields to `readSliderPair`. After the sliders cross, `minSliderX` can exceed
 * `maxSliderX` until the following update reads the exchanged values.
 */
#include "curve_editing/slider_selection.hpp"

#include "curve_editing/slider_pair.hpp"

namespace curve_editing {

void sliderSelection::DSP::reflect(engine::TypeBuilder<DSP>& t) {
  t.field("min", &DSP::min).field("max", &DSP::max);
}

void sliderSelection::reflect(engine::TypeBuilder<sliderSelection>& t) {
  t.field("isOn", &sliderSelection::isOn)
      .field("minSlider", &sliderSelection::minSlider)
      .field("maxSlider", &sliderSelection::maxSlider)
      .field("minSliderX", &sliderSelection::minSliderX)
      .field("maxSliderX", &sliderSelection::maxSliderX)
      .field("display", &sliderSelection::display);
}

void sliderSelection::update() {
  readSliderPair(minSlider, maxSlider, minSliderX, maxSliderX, display.min, display.max);
}

}  // namespace curve_editing
