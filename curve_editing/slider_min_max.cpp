/*
 * Passes a slider pair to the recorder as its sample range, only while the recorder's play method
 * is ntime.
 */
#include "curve_editing/slider_min_max.hpp"

#include "curve_editing/slider_pair.hpp"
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

void sliderMinMax::update() {
  motion_recorder::RecordNPlay& rec = *recordNPlay;
  // Derived anew each frame, so a value set elsewhere does not last.
  isOn = rec.playMeth == motion_recorder::RecordNPlay::pm::ntime;
  // Comes before the isOn test because multiEditCurve takes its range from minSliderX and
  // maxSliderX in any play method.
  readSliderPair(minSlider, maxSlider, minSliderX, maxSliderX, display.min, display.max);
  if (!isOn) return;
  rec.iStart = engine::truncToInt(minSliderX);
  // The upper value itself, not the width: 10.7 and 50.2 give iStart 10, samples 50.
  rec.samples = engine::truncToInt(maxSliderX);
}

}  // namespace curve_editing
