/*
 * Reads five bones each frame, spans one plane through the hips and upper legs and another through
 * the hips and shoulders, and turns their normals into facing directions. The directions are
 * stored in the component's fields and then feed a table of four lines. One loop draws the table
 * and copies each row to its line renderer, if there is one.
 */
#include "live_ik/show_fwd.hpp"

#include <array>

#include "engine_interface/services/debug_lines.hpp"

namespace live_ik {

namespace {

using engine::Color;
using engine::HumanBone;

// One row of the line table; the member pointer picks the entry of lineRender that receives the
// two world positions.
struct Drawn {
  showFWD::Line showFWD::LR::*line;
  Vec3 from;
  Vec3 to;
  Color color;
};

}  // namespace

void showFWD::Line::reflect(engine::TypeBuilder<Line>& t) {
  t.field("lineRender", &Line::lineRender).field("points", &Line::points);
}

void showFWD::LR::reflect(engine::TypeBuilder<LR>& t) {
  t.field("midBod", &LR::midBod)
      .field("zero", &LR::zero)
      .field("midHips", &LR::midHips)
      .field("midShoulders", &LR::midShoulders);
}

void showFWD::reflect(engine::TypeBuilder<showFWD>& t) {
  t.field("animator", &showFWD::animator)
      .field("midHips", &showFWD::midHips)
      .field("midShoulders", &showFWD::midShoulders)
      .field("midBodyFwd", &showFWD::midBodyFwd)
      .field("midHips0", &showFWD::midHips0)
      .field("midHips1", &showFWD::midHips1)
      .field("midShoulders0", &showFWD::midShoulders0)
      .field("midShoulders1", &showFWD::midShoulders1)
      .field("lineRender", &showFWD::lineRender);
}

void showFWD::update() {
  engine::Animator& anim = *animator;
  const auto at = [&](HumanBone b) { return anim.bone(b)->position(); };
  const Vec3 hips = at(HumanBone::Hips);
  const Vec3 leftLeg = at(HumanBone::LeftUpperLeg), rightLeg = at(HumanBone::RightUpperLeg);
  const Vec3 leftShoulder = at(HumanBone::LeftShoulder);
  const Vec3 rightShoulder = at(HumanBone::RightShoulder);

  midHips0 = leftLeg - hips;
  midHips1 = rightLeg - hips;
  midHips = engine::normalized(engine::cross(midHips0, midHips1));
  midShoulders0 = leftShoulder - hips;
  midShoulders1 = rightShoulder - hips;
  // Legs lie below the hips and shoulders above, so the same left-to-right order gives opposite
  // normals. Legs at (-1, -1, 0) and (1, -1, 0) give +z, shoulders at (-1, 1, 0) and (1, 1, 0)
  // give -z; the minus sign makes both point the same way.
  midShoulders = -engine::normalized(engine::cross(midShoulders0, midShoulders1));
  // The length shows how far the two agree: 2 when they face the same way, 0 when they are
  // opposed.
  midBodyFwd = engine::normalized(midHips) + engine::normalized(midShoulders);

  const Vec3 hipsMiddle = (leftLeg + rightLeg) * 0.5f;
  const Vec3 shouldersMiddle = (leftShoulder + rightShoulder) * 0.5f;
  const std::array<Drawn, 4> lines = {{
      {&LR::midHips, hipsMiddle, hipsMiddle + midHips, {1, 0, 0, 1}},
      {&LR::midShoulders, shouldersMiddle, shouldersMiddle + midShoulders, {0, 0, 1, 1}},
      {&LR::midBod, hips, hips + midBodyFwd, {0, 1, 0, 1}},
      {&LR::zero, hips, hips + Vec3(0, 0, 1), {1, 1, 1, 1}},
  }};
  auto& debugLines = engine().system<engine::DebugLines>();
  for (const Drawn& d : lines) {
    debugLines.draw(d.from, d.to, d.color);
    Line& line = lineRender.*d.line;
    // The debug line is already drawn, so an entry without a renderer skips only the copy below.
    if (!line.lineRender) continue;
    line.points = Array<Vec3>{d.from, d.to};
    line.lineRender->setPositionCount(2);
    line.lineRender->setPositions(line.points);
  }
}

}  // namespace live_ik
