// The play-range slider pair: while the recorder plays by normalized time it
// writes the recorder's `iStart` and `samples` from the two sliders.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace motion_recorder {
class RecordNPlay;
}

namespace curve_editing {

class sliderMinMax : public engine::Component {
 public:
  struct DSP {
    engine::Ref<engine::Text> min, max;
    static void reflect(engine::TypeBuilder<DSP>& t);
  };

  bool isOn = false;
  engine::Ref<motion_recorder::RecordNPlay> recordNPlay;  // scene name "RecordNPlay"
  engine::Ref<engine::Slider> minSlider;
  engine::Ref<engine::Slider> maxSlider;
  float minSliderX = 0;
  float maxSliderX = 0;
  DSP display;

  static void reflect(engine::TypeBuilder<sliderMinMax>& t);

  void update() override;
};

}  // namespace curve_editing
