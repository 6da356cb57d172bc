#include "apps/scene_runner/walk_sample.hpp"

namespace runner {

namespace {
// Absorbs the rounding of summed frame lengths, so a report due at 1 s comes
// in the frame that reaches 1 s.
constexpr double kClockTolerance = 1e-6;
}  // namespace

void WalkReporter::reflect(engine::TypeBuilder<WalkReporter>& t) {
  t.field("animator", &WalkReporter::animator).field("everySeconds", &WalkReporter::everySeconds);
}

void WalkReporter::onIkPass(int layer) {
  if (time().clock() + kClockTolerance < (reports_ + 1) * static_cast<double>(everySeconds)) return;
  ++reports_;
  log().info("Hips at " + engine::formatVec3(animator->bodyPosition()) +
             " in the IK pass of layer " + std::to_string(layer));
}

}  // namespace runner
