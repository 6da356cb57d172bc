// The sample slider: while the recorder plays by normalized time, its
// whole-number value is a sample number of the play range that becomes the
// recorder's normalized play position, and its range follows the recorder's
// play range one frame later.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/ui/widgets.hpp"

namespace motion_recorder {
class RecordNPlay;
}

namespace curve_editing {

class sliderNTime : public engine::Component {
 public:
  bool isOn = false;
  engine::Ref<engine::Slider> sliderNT;
  engine::Ref<motion_recorder::RecordNPlay> recordNPlay;  // scene name "RecordNPlay"
  float sliderX = 0;         // the slider's value rounded to a whole number
  bool setMinValue = false;  // request: slider minimum = the recorder's iStart
  bool setMaxValue = false;  // request: slider maximum = the recorder's samples
  engine::Ref<engine::Text> display;
  float NTimeX = 0;

  static void reflect(engine::TypeBuilder<sliderNTime>& t);

  void update() override;
};

}  // namespace curve_editing
