#include "apps/scene_runner/pose_sample.hpp"

namespace runner {

namespace {
// Absorbs the rounding of summed frame lengths, so a report due at 1 s comes
// in the frame that reaches 1 s.
constexpr double kClockTolerance = 1e-6;

// Local Euler angles to a tenth of a degree, as "(x, y, z)".
std::string anglesOf(const engine::Node& bone) {
  const engine::Vec3 angles = engine::eulerAngles(bone.localRotation());
  const auto tenth = [](float degrees) { return engine::roundHalfEven(degrees * 10) / 10; };
  return engine::formatVec3({tenth(angles.x), tenth(angles.y), tenth(angles.z)});
}
}  // namespace

void PoseReporter::reflect(engine::TypeBuilder<PoseReporter>& t) {
  t.field("animator", &PoseReporter::animator)
      .field("bones", &PoseReporter::bones)
      .field("everySeconds", &PoseReporter::everySeconds);
}

void PoseReporter::lateUpdate() {
  if (time().clock() + kClockTolerance < (reports_ + 1) * static_cast<double>(everySeconds)) return;
  ++reports_;
  const float clockInMilliseconds = engine::roundHalfEven(time().time() * 1000);
  std::string line = "At " + engine::formatFloat(clockInMilliseconds / 1000) + " s:";
  for (engine::HumanBone id : bones) {
    const engine::Node& bone = *animator->bone(id);
    line += " " + bone.name() + " " + anglesOf(bone);
  }
  log().info(line);
}

}  // namespace runner
