/*
 * Turns away NaN, infinite and non-positive settings: a bad time scale becomes 0, while a bad
 * frame length leaves the previous one in force.
 */
#include "engine_interface/core/time.hpp"

#include <cmath>

namespace engine {

void Time::setTimeScale(float scale) {
  timeScale_ = (std::isfinite(scale) && scale > 0) ? scale : 0.0f;
}

void Time::setDefaultFrameLength(float seconds) {
  if (std::isfinite(seconds) && seconds > 0) defaultFrameLength_ = seconds;
}

float Time::frameLength() const {
  return targetFrameRate_ > 0 ? 1.0f / static_cast<float>(targetFrameRate_) : defaultFrameLength_;
}

}  // namespace engine
