/*
 * Checks the facing vectors that showFWD computes from a hero's bones and the lines it draws from
 * them. Both tests build their scene through start(), where a callback can add renderers or move
 * bones before the first frame. One step() then fills the component's fields, which are compared
 * with positions read from the same rig through at().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/services/debug_lines.hpp"
#include "live_ik/show_fwd.hpp"
#include "live_ik_test_support.hpp"

namespace live_ik {
namespace {

using engine::HumanBone;
using testing::addHero;
using testing::expectNear;

// A hero in its rest pose, turned 90 degrees to face +X.
class FacingLinesTest : public engine::testing::EngineFixture {
 protected:
  // The callback runs last, when the rig and the component exist, so it can override either. Call
  // this before at(), which reads through the pointer set here.
  showFWD& start(const std::function<void(engine::Scene&, engine::Node&)>& adjust = {}) {
    startScene([&](engine::Scene& s) {
      engine::Animator& a = addHero(s, "Hero", nullptr);
      a.node().setRotation(engine::euler(0, 90, 0));
      shower = &a.node().addComponent<showFWD>();
      shower->animator = a;
      if (adjust) adjust(s, a.node());
    });
    return *shower;
  }
  Vec3 at(HumanBone b) { return shower->animator->bone(b)->position(); }

  showFWD* shower = nullptr;
};

TEST_F(FacingLinesTest, HipsShouldersAndBodyFaceTheCharactersForward) {
  engine::LineRenderer *hipsLine = nullptr, *zeroLine = nullptr;
  showFWD& f = start([&](engine::Scene& s, engine::Node&) {
    hipsLine = &s.createNode("HipsLine").addComponent<engine::LineRenderer>();
    zeroLine = &s.createNode("ZeroLine").addComponent<engine::LineRenderer>();
  });
  f.lineRender.midHips.lineRender = hipsLine;
  f.lineRender.zero.lineRender = zeroLine;
  step();
  expectNear(f.midHips, {1, 0, 0});
  expectNear(f.midShoulders, {1, 0, 0});
  // The two unit normals are added without normalising: (1, 0, 0) + (1, 0, 0) has length 2.
  expectNear(f.midBodyFwd, {2, 0, 0});
  expectNear(f.midHips0, at(HumanBone::LeftUpperLeg) - at(HumanBone::Hips));

  const Vec3 hips = at(HumanBone::Hips);
  const Vec3 hipsMiddle = (at(HumanBone::LeftUpperLeg) + at(HumanBone::RightUpperLeg)) * 0.5f;
  ASSERT_EQ(hipsLine->positionCount(), 2);
  expectNear(hipsLine->positions()[0], hipsMiddle);
  expectNear(hipsLine->positions()[1], hipsMiddle + Vec3(1, 0, 0));
  EXPECT_EQ(f.lineRender.midHips.points, hipsLine->positions());
  ASSERT_EQ(zeroLine->positionCount(), 2);
  // This line follows world +Z, so the hero's 90 degree turn must not show in it.
  expectNear(zeroLine->positions()[1], hips + Vec3(0, 0, 1));
  // Holders without a renderer are skipped.
  EXPECT_TRUE(f.lineRender.midBod.points.empty());
  EXPECT_TRUE(f.lineRender.midShoulders.points.empty());

  const auto& lines = engine.system<engine::DebugLines>().lines();
  // Debug lines do not depend on renderers: two are linked, yet four lines appear. Index 2 relies
  // on the drawing order.
  ASSERT_EQ(lines.size(), 4u);
  expectNear(lines[2].from, hips);
  expectNear(lines[2].to, hips + f.midBodyFwd);
}

TEST_F(FacingLinesTest, ADegenerateHipPlaneGivesNoHipNormal) {
  showFWD& f = start([](engine::Scene&, engine::Node& hero) {
    // Both upper legs straight below the hips.
    hero.findChild("Hips/LeftUpperLeg")->setLocalPosition({0, -0.06f, 0});
    hero.findChild("Hips/RightUpperLeg")->setLocalPosition({0, -0.12f, 0});
  });
  step();
  // The leg offsets (0, -0.06, 0) and (0, -0.12, 0) are parallel, so their cross product is zero.
  EXPECT_EQ(f.midHips, Vec3(0, 0, 0));
  expectNear(f.midBodyFwd, f.midShoulders);
  EXPECT_TRUE(std::isfinite(f.midBodyFwd.x));
}

}  // namespace
}  // namespace live_ik
