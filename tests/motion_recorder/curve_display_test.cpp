/*
 * Checks how the per-slot flags in rec->curve.show steer what the recorder displays: point
 * holders, line renderers, debug lines and point materials. SetUp supplies a filled take and a
 * renderer per live slot but no curve points, so a test that looks at holders or points calls
 * build() first. The tests then set flags and a sample range, call the recorder directly, by name
 * or through step(), and compare the outcome with the flags.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine_interface/services/debug_lines.hpp"
#include "recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

// A built take of 60 samples, and a line renderer for every live slot.
class CurveDisplayTest : public RecorderFixture {
 protected:
  void SetUp() override {
    startRecorder();
    step();
    fillTake(60);
    for (BoneSlot s : humanoid::kLiveSlots) {
      Node& n = scene().createNode(std::string(humanoid::boneSlotName(s)) + " line");
      rec->curve.lineRender.LRX[s] = &n.addComponent<engine::LineRenderer>();
    }
  }
  void build() { rec->createCurves(); }
  Node& holder(BoneSlot s) { return *rec->curve.pointsRoot[s]; }
  engine::LineRenderer& line(BoneSlot s) { return *rec->curve.lineRender.LRX[s]; }
  // Clears all flags before setting the one, so flags left by an earlier step of a test don't
  // widen what is drawn.
  void showOnly(BoneSlot slot) {
    rec->curve.show.fill(false);
    rec->curve.show[slot] = true;
  }
  engine::DebugLines& debugLines() { return engine.system<engine::DebugLines>(); }
  engine::Material* material(BoneSlot s, int k) {
    return rec->curve.points[s][k]->getComponent<engine::MeshRenderer>()->material();
  }
};

TEST_F(CurveDisplayTest, BodyPartRequestShowsExactlyTheChosenGroupsAndKeepsTheRest) {
  // Flags the request must not touch. They start true like the rest and must still be true
  // afterwards, while a slot in neither set, such as Hips, must end false.
  const std::set<BoneSlot> kept = {BoneSlot::Spine,        BoneSlot::Neck,
                                   BoneSlot::LeftShoulder, BoneSlot::RightShoulder,
                                   BoneSlot::LeftUpperArm, BoneSlot::RightUpperArm,
                                   BoneSlot::LeftUpperLeg, BoneSlot::RightUpperLeg,
                                   BoneSlot::LeftFootEnd,  BoneSlot::RightFootEnd};
  const std::set<BoneSlot> chosen = {BoneSlot::LeftLowerArm, BoneSlot::LeftHand};
  rec->curve.show.fill(true);
  rec->curve.show.bodyPart.lArm = true;
  // doSet is the request itself: the next step carries it out and resets it, so it takes effect
  // once.
  rec->curve.show.bodyPart.doSet = true;
  step();
  EXPECT_FALSE(rec->curve.show.bodyPart.doSet);
  for (BoneSlot s : humanoid::kAllSlots)
    EXPECT_EQ(rec->curve.show[s], kept.contains(s) || chosen.contains(s))
        << humanoid::boneSlotName(s);
}

TEST_F(CurveDisplayTest, BodyPartsAloneOnlySetFlags) {
  rec->curve.show.Head = true;
  rec->curve.show.bodyPart.rLeg = true;
  rec->showBodyParts();
  for (BoneSlot s : humanoid::kAllSlots) {
    const bool expected =
        s == BoneSlot::Head || s == BoneSlot::RightLowerLeg || s == BoneSlot::RightFoot;
    EXPECT_EQ(rec->curve.show[s], expected) << humanoid::boneSlotName(s);
  }
}

TEST_F(CurveDisplayTest, HoldersFollowTheFlagsOnlyWhenShown) {
  build();
  rec->curve.show.fill(true);
  // Clears flags but leaves the two foot ends set, and doesn't touch the holders. Their nodes
  // change once showCurvePoints runs, which is why Neck's holder is still active right after this
  // call.
  rec->cleanShowCurvePoints();
  EXPECT_TRUE(rec->curve.show.LeftFootEnd && rec->curve.show.RightFootEnd);
  EXPECT_TRUE(holder(BoneSlot::Neck).activeSelf());  // no activation by itself
  rec->curve.show.Neck = true;
  rec->showCurvePoints();
  for (BoneSlot s : humanoid::kLiveSlots)
    EXPECT_EQ(holder(s).activeSelf(), s == BoneSlot::Neck) << humanoid::boneSlotName(s);
}

// Each method in the table runs twice: the first call sets its flag and the second clears it, so
// the next row starts with no flag set and can expect exactly one.
TEST_F(CurveDisplayTest, TogglesFlipOneFlagAndRefreshHoldersAndSwitchedRenderers) {
  struct Toggle {
    const char* method;
    BoneSlot slot;
  };
  const Toggle toggles[] = {
      {"showLShoulder", BoneSlot::LeftShoulder}, {"showLElbo", BoneSlot::LeftLowerArm},
      {"showLHand", BoneSlot::LeftHand},         {"showRShoulder", BoneSlot::RightShoulder},
      {"showRElbo", BoneSlot::RightLowerArm},    {"showRHand", BoneSlot::RightHand},
      {"showLKnee", BoneSlot::LeftLowerLeg},     {"showLFoot", BoneSlot::LeftFoot},
      {"showRKnee", BoneSlot::RightLowerLeg},    {"showRFoot", BoneSlot::RightFoot},
  };
  // Before any curve point exists only the flags and the renderers change.
  ASSERT_TRUE(rec->callMethod("showRKnee"));
  EXPECT_TRUE(rec->curve.show.RightLowerLeg);
  EXPECT_TRUE(line(BoneSlot::RightLowerLeg).node().activeSelf());
  EXPECT_FALSE(line(BoneSlot::RightFoot).node().activeSelf());
  rec->showRKnee();

  build();
  for (const Toggle& t : toggles) {
    SCOPED_TRACE(t.method);
    ASSERT_TRUE(rec->callMethod(t.method));
    for (BoneSlot s : humanoid::kLiveSlots) EXPECT_EQ(rec->curve.show[s], s == t.slot);
    EXPECT_TRUE(holder(t.slot).activeSelf());
    // Hips isn't flagged, so its holder being inactive shows that a toggle refreshes holders
    // beyond its own slot's.
    EXPECT_FALSE(holder(BoneSlot::Hips).activeSelf());
    ASSERT_TRUE(rec->callMethod(t.method));
    EXPECT_FALSE(rec->curve.show[t.slot]);
    EXPECT_FALSE(holder(t.slot).activeSelf());
  }
  // Root, Hips and the upper limbs' renderers keep the activation the scene gave them.
  EXPECT_TRUE(line(BoneSlot::Hips).node().activeSelf());
  EXPECT_TRUE(line(BoneSlot::LeftUpperLeg).node().activeSelf());
  EXPECT_FALSE(line(BoneSlot::LeftHand).node().activeSelf());
}

TEST_F(CurveDisplayTest, LeftHandToggleLogsItsNewValue) {
  rec->doDebug = true;
  rec->showLHand();
  rec->showLHand();
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{"show L Hand True", "show L Hand False"}));
}

// With iStart 10 and samples 50 the refill copies samples 10 to 49, which is 40 positions. A path
// line joins sample k to k + 1, so k stops at 48 and gives 39 segments, each with one tip line
// beside it.
TEST_F(CurveDisplayTest, PathsTipsAndRenderersCoverTheUsedRange) {
  rec->iStart = 10;
  rec->samples = 50;
  for (BoneSlot s : humanoid::kLiveSlots)
    for (int k = 0; k < 60; ++k) {
      rec->edited.P2[s][k] = editedPosition(s, k) + Vec3(0, 0, 1);
      rec->IKR.P2[s][k] = recordedPosition(s, k) + Vec3(0, 0, 1);
    }
  showOnly(BoneSlot::RightHand);
  rec->curve.show.RightUpperArm = true;  // refilled, but no path lines
  rec->curve.showRotation = true;

  rec->renderEditedCurveLines();
  const engine::Array<Vec3>& filled = line(BoneSlot::RightHand).positions();
  ASSERT_EQ(filled.length(), 40);
  EXPECT_EQ(filled[0], editedPosition(BoneSlot::RightHand, 10));
  EXPECT_EQ(filled[39], editedPosition(BoneSlot::RightHand, 49));
  EXPECT_EQ(rec->curve.lineRender.P.RightHand, filled);
  EXPECT_EQ(line(BoneSlot::RightUpperArm).positionCount(), 40);
  EXPECT_EQ(line(BoneSlot::LeftHand).positionCount(), 0);

  struct Take {
    bool edited;
    Vec3 (*position)(BoneSlot, int);
    engine::Color path, tip;
  };
  const SHW& look = rec->curve.show;
  for (const Take& take : {Take{true, &editedPosition, look.color0E, look.color1E},
                           Take{false, &recordedPosition, look.color0, look.color1}}) {
    // Starts a new debug frame so the list holds this take's lines alone; the comparison below
    // covers the whole list and its order.
    debugLines().frameStart();
    if (take.edited)
      rec->showEditedCurveLines();
    else
      rec->showOriginalCurveLines();
    std::vector<engine::DebugLine> expected;
    for (int k = 10; k < 49; ++k) {
      const Vec3 at = take.position(BoneSlot::RightHand, k);
      expected.push_back({at, take.position(BoneSlot::RightHand, k + 1), take.path});
      expected.push_back({at, at + Vec3(0, 0, 1), take.tip});
    }
    EXPECT_EQ(debugLines().lines(), expected);
  }

  showOnly(BoneSlot::RightLowerArm);  // a path slot without tips
  debugLines().frameStart();
  rec->showEditedCurveLines();
  // showRotation is still on, so 39 lines rather than 78 show that this slot draws its path alone.
  EXPECT_EQ(debugLines().lines().size(), 39u);
}

TEST_F(CurveDisplayTest, ARangeOfOneSampleDrawsNothingAndRefillsOnePosition) {
  // The range 49 to 50 holds sample 49 alone. It has no following sample in the range to join, so
  // no line is drawn, yet the refill still copies its position.
  rec->iStart = 49;
  rec->samples = 50;
  showOnly(BoneSlot::Root);
  rec->curve.showRotation = true;
  rec->showEditedCurveLines();
  rec->showOriginalCurveLines();
  EXPECT_TRUE(debugLines().lines().empty());
  rec->renderEditedCurveLines();
  EXPECT_EQ(line(BoneSlot::Root).positionCount(), 1);
  rec->iStart = 52;  // an empty range refills with no position
  rec->renderEditedCurveLines();
  EXPECT_EQ(line(BoneSlot::Root).positionCount(), 0);
}

// Within the range a flagged point gets cmat0 if it still lies at its recorded place and editedP
// if it has moved. Colouring stops one short of the range's last sample, so with 10 and 50 it
// covers points 10 to 48.
TEST_F(CurveDisplayTest, ColouringMarksFlaggedCurvePointsThatLeftTheirRecordedPlace) {
  build();
  rec->iStart = 10;
  rec->samples = 50;
  for (BoneSlot s : {BoneSlot::RightLowerArm, BoneSlot::RightHand})
    for (int k = 0; k < 60; ++k) rec->curve.points[s][k]->setPosition({k % 2 ? 0.5f : 0, 0, 3});
  // Five millionths off along x: the comparison has a tolerance, so this point still counts as
  // unmoved.
  rec->curve.points.RightLowerArm[20]->setPosition(recordedPosition(BoneSlot::RightLowerArm, 20) +
                                                   Vec3(0.000005f, 0, 0));
  showOnly(BoneSlot::RightLowerArm);
  rec->colorEditedPoints();
  for (int k = 0; k < 60; ++k) {
    SCOPED_TRACE(k);
    engine::Material* expected = nullptr;  // outside the range: the template's, none
    if (k >= 10 && k < 49) expected = k == 20 ? cmat0 : editedP;
    EXPECT_EQ(material(BoneSlot::RightLowerArm, k), expected);
    EXPECT_EQ(material(BoneSlot::RightHand, k), nullptr);
  }
}

}  // namespace
}  // namespace motion_recorder::testing
