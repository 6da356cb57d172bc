// Value labels for a list of sliders, each rounded to 1, 2 or 3 decimals.
#pragma once

#include "engine_interface/core/array.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace curve_editing {

class sliderDisplay : public engine::Component {
 public:
  struct DSP {
    engine::Array<engine::Ref<engine::Text>> val;  // one label per slider
    engine::Array<int> decim;                      // decimals of each label
    static void reflect(engine::TypeBuilder<DSP>& t);
  };

  bool isOn = false;
  engine::Array<engine::Ref<engine::Slider>> slider;

 private:
  int i = 0;

 public:
  engine::Array<float> sliderX;  // the values read this frame, one per slider
  DSP display;

 private:
  float xval = 0;  // the value last rounded for a label

 public:
  static void reflect(engine::TypeBuilder<sliderDisplay>& t);

  void lateUpdate() override;
};

}  // namespace curve_editing
