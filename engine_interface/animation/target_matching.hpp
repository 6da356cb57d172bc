// Target matching: steers an animator's root motion so that a body part
// reaches a target pose by the end of a window of its current state.
#pragma once

#include <optional>

#include "engine_interface/animation/animator_types.hpp"
#include "engine_interface/core/node.hpp"

namespace engine {

class TargetMatcher {
 public:
  // The window is taken in the loop of `normalizedTimeNow`, or in the next
  // loop when that one's window has already passed.
  void request(const MatchTargetRequest& request, int state, float normalizedTimeNow);
  void cancel() { active_ = false; }
  const std::optional<MatchTargetRequest>& last() const { return last_; }
  bool active() const { return active_; }

  // After the root motion of a frame that moved `state` from normalized time
  // `from` to `to`: moves the character the share of the remaining way that
  // this frame covers of the remaining window, all of it at the window's end.
  void steer(Node& character, const Node& part, int state, double from, double to);

 private:
  std::optional<MatchTargetRequest> last_;
  bool active_ = false;
  int state_ = -1;
  double start_ = 0;
  double end_ = 0;
};

}  // namespace engine
