/*
 * Turns the slider's whole-number value into the recorder's normalized play time on each update in
 * `ntime` mode. A range request armed in one update is carried out at the top of the next, before
 * the value is read. In other modes the recorder's time is left alone.
 */
#include "curve_editing/slider_n_time.hpp"

#include <cstdint>

#include "motion_recorder/record_n_play.hpp"

namespace curve_editing {

void sliderNTime::reflect(engine::TypeBuilder<sliderNTime>& t) {
  t.field("isOn", &sliderNTime::isOn)
      .field("sliderNT", &sliderNTime::sliderNT)
      .field("RecordNPlay", &sliderNTime::recordNPlay)
      .field("sliderX", &sliderNTime::sliderX)
      .field("setMinValue", &sliderNTime::setMinValue)
      .field("setMaxValue", &sliderNTime::setMaxValue)
      .field("display", &sliderNTime::display)
      .field("NTimeX", &sliderNTime::NTimeX);
}

void sliderNTime::update() {
  motion_recorder::RecordNPlay& rec = *recordNPlay;
  if (setMaxValue) {
    setMaxValue = false;
    sliderNT->setMaxValue(static_cast<float>(rec.samples));
  }
  if (setMinValue) {
    setMinValue = false;
    sliderNT->setMinValue(static_cast<float>(rec.iStart));
  }
  if (rec.playMeth == motion_recorder::RecordNPlay::pm::ntime) {
    isOn = true;
    // Armed every normalized-time frame: the slider's range follows the
    // recorder's one frame later.
    setMinValue = true;
    setMaxValue = true;
    const int a = engine::roundToInt(sliderNT->value());
    sliderX = static_cast<float>(a);
    // The subtraction runs in 64 bits, so a far negative `iStart` cannot overflow it. With
    // `iStart` 10, `samples` 30 and the slider at 15, `NTimeX` is 5 / 20 = 0.25.
    const auto span = static_cast<float>(std::int64_t{rec.samples} - rec.iStart);
    // An empty play range has only its start.
    NTimeX = span == 0 ? 0 : (static_cast<float>(a) - static_cast<float>(rec.iStart)) / span;
    // The slider's limits trail the recorder's, so the quotient can leave 0 to 1 just after the
    // range moves.
    NTimeX = engine::clamp(NTimeX, 0.0f, 1.0f);
    rec.NTime = NTimeX;
  } else {
    isOn = false;
  }
  if (display) display->text = engine::formatFloat(sliderX);
}

}  // namespace curve_editing
