// A pair of range sliders, first sample and end sample, kept in order and
// labelled with their whole-number values.
#pragma once

#include "engine_interface/ui/widgets.hpp"

namespace curve_editing {

// Reads both sliders into `minX` and `maxX`. When they are out of order the
// sliders exchange values, which the next reading sees; this reading keeps the
// unordered pair. Each present label shows its value truncated toward zero.
void readSliderPair(const engine::Ref<engine::Slider>& minSlider,
                    const engine::Ref<engine::Slider>& maxSlider, float& minX, float& maxX,
                    const engine::Ref<engine::Text>& minLabel,
                    const engine::Ref<engine::Text>& maxLabel);

}  // namespace curve_editing
