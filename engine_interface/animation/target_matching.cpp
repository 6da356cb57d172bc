/*
 * Spreads the correction that brings a body part to its target over the frames of a time window. A
 * request fixes the window and the state; each steer call then closes part of the remaining gap,
 * until the window ends or the state changes.
 */
#include "engine_interface/animation/target_matching.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void TargetMatcher::request(const MatchTargetRequest& request, int state, float normalizedTimeNow) {
  last_ = request;
  const double loop = std::floor(normalizedTimeNow);
  start_ = loop + request.startNormalizedTime;
  end_ = loop + request.endNormalizedTime;
  // With a window of 0.2 to 0.6 and the time at 2.9, 2.2 to 2.6 has passed, so 3.2 to 3.6 is used.
  if (normalizedTimeNow > end_) {
    start_ += 1;
    end_ += 1;
  }
  state_ = state;
  // An empty or non-finite window never becomes active, which keeps the division in steer
  // meaningful.
  active_ = std::isfinite(start_) && std::isfinite(end_) && end_ > start_;
}

void TargetMatcher::steer(Node& character, const Node& part, int state, double from, double to) {
  if (!active_) return;
  if (state != state_) {
    active_ = false;
    return;
  }
  if (to < start_) return;
  const double begin = std::max(from, start_);
  const bool finished = to >= end_;
  // The share is of what remains: in a window of 0.2 to 0.6, a frame from 0.3 to 0.4 covers 0.1 /
  // 0.3, a third. A finished frame skips the division, whose divisor may be 0 by then.
  const float share = finished ? 1.0f : clamp01(static_cast<float>((to - begin) / (end_ - begin)));
  const MatchTargetRequest& r = *last_;
  if (r.mask.rotation > 0) {
    const Quat error = r.rotation * inverse(part.rotation());
    character.setRotation(slerp(identity(), error, share * clamp01(r.mask.rotation)) *
                          character.rotation());
  }
  const Vec3 weights(clamp01(r.mask.position.x), clamp01(r.mask.position.y),
                     clamp01(r.mask.position.z));
  // Follows the turn because turning the character also moves the part, whose position is read
  // again here.
  character.setPosition(character.position() +
                        scaleBy(r.position - part.position(), weights) * share);
  if (finished) active_ = false;
}

}  // namespace engine
