/*
 * Reads two sliders, swaps them when crossed and writes their labels; the labels may be absent,
 * the sliders may not.
 */
#include "curve_editing/slider_pair.hpp"

namespace curve_editing {

void readSliderPair(const engine::Ref<engine::Slider>& minSlider,
                    const engine::Ref<engine::Slider>& maxSlider, float& minX, float& maxX,
                    const engine::Ref<engine::Text>& minLabel,
                    const engine::Ref<engine::Text>& maxLabel) {
  minX = minSlider->value();
  maxX = maxSlider->value();
  // Sliders at 8 and 3 become 3 and 8, while `minX` stays 8 and `maxX` 3.
  if (maxX < minX) {
    minSlider->setValue(maxX);
    maxSlider->setValue(minX);
  }
  if (minLabel) minLabel->text = engine::formatInt(engine::truncToInt(minX));
  if (maxLabel) maxLabel->text = engine::formatInt(engine::truncToInt(maxX));
}

}  // namespace curve_editing
