#include "curve_editing/slider_display.hpp"

namespace curve_editing {

void sliderDisplay::DSP::reflect(engine::TypeBuilder<DSP>& t) {
  t.field("val", &DSP::val).field("decim", &DSP::decim);
}

void sliderDisplay::reflect(engine::TypeBuilder<sliderDisplay>& t) {
  t.field("isOn", &sliderDisplay::isOn)
      .field("slider", &sliderDisplay::slider)
      .field("i", &sliderDisplay::i, engine::privateField())
      .field("sliderX", &sliderDisplay::sliderX)
      .field("display", &sliderDisplay::display)
      .field("xval", &sliderDisplay::xval, engine::privateField());
}

// The arrays beside `slider` must be as long as it: the first short one ends
// the pass with a fault, the labels before it written.
void sliderDisplay::lateUpdate() {
  for (i = 0; i < slider.length(); ++i) {
    const float v = slider[i]->value();
    sliderX[i] = v;
    const engine::Ref<engine::Text>& label = display.val[i];
    if (!label) continue;
    switch (display.decim[i]) {
      case 1:
        xval = engine::roundHalfEven(v * 10.0f) / 10.0f;
        break;
      case 2:
        xval = engine::roundHalfEven(v * 100.0f) / 100.0f;
        break;
      case 3:
        xval = engine::roundHalfEven(v * 1000.0f) / 1000.0f;
        break;
      default:
        // Other counts show the slider's own value as it is.
        xval = v;
        break;
    }
    label->text = engine::formatFloat(xval);
  }
}

}  // namespace curve_editing
