// A second ordered pair of range sliders with labels, linked to nothing else.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace curve_editing {

class sliderSelection : public engine::Component {
 public:
  struct DSP {
    engine::Ref<engine::Text> min, max;
    static void reflect(engine::TypeBuilder<DSP>& t);
  };

  bool isOn = false;
  engine::Ref<engine::Slider> minSlider;
  engine::Ref<engine::Slider> maxSlider;
  float minSliderX = 0;
  float maxSliderX = 0;
  DSP display;

  static void reflect(engine::TypeBuilder<sliderSelection>& t);

  void update() override;
};

}  // namespace curve_editing
