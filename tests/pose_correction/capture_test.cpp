// The fill-in capture of both pose fixers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pose_correction/fixer2_anm.hpp"
#include "pose_fixture.hpp"

namespace pose_correction {
namespace {

using Names = std::set<std::string>;

// A marker value for entries that no capture has written. The comparison with it is exact, so a
// bone whose captured angles were exactly (7, 7, 7) would count as untouched.
const Vec3 kUntouched(7, 7, 7);

// The entries of `set` that no longer hold kUntouched.
Names changed(const RPlus& set) {
  Names names;
  for (const BoneEntry& entry : kBoneTable)
    if (set.offset(entry) != kUntouched) names.insert(entry.name());
  return names;
}

// Walks the table rather than the given names, so a name in `left` that matches no entry is
// ignored without notice and the result stays too large.
Names allBut(const Names& left) {
  Names names;
  for (const BoneEntry& entry : kBoneTable)
    if (!left.contains(entry.name())) names.insert(entry.name());
  return names;
}

// Marks all sets before the capture runs, so that both missing writes and writes to a wrong entry
// or a wrong set show up as a difference in names.
class CaptureTest : public testing::PoseFixture {
 protected:
  // A fixer of type F whose three sets hold kUntouched everywhere, capturing
  // into set 1.
  template <class F>
  F& startCapturing(const Setup& setup = {}) {
    F& fixer = startFixer<F>(3, setup);
    // Replaces the sets made by startFixer, because a default offset of zero could not be told
    // apart from a captured angle of zero.
    fixer.rPlus =
        engine::Array<RPlus>(3, testing::offsetsBy([](std::size_t) { return kUntouched; }));
    // The middle of three sets is the target, which leaves a neighbour on each side to reveal a
    // write that is off by one.
    fixer.fillIn.i = 1;
    fixer.fillIn.fill = true;
    return fixer;
  }
};

// Only the rotation of the hips, upbody.Hips, is expected here; root.Hips, their position, stays
// untouched, as do the left leg, the arms, the head and the fingers.
TEST_F(CaptureTest, ThePoseFixerCapturesTheUpperBodyAndTheRightLeg) {
  fixerANM& fixer = startCapturing<fixerANM>();
  step();
  // Capturing clears addR, so the set just written is not applied on top of the pose it was taken
  // from.
  EXPECT_FALSE(fixer.addR);
  EXPECT_EQ(changed(fixer.rPlus[1]),
            (Names{"upbody.Hips", "upbody.Spine", "upbody.Chest", "upbody.UpperChest",
                   "rLeg.UpperLeg", "rLeg.LowerLeg", "rLeg.Foot", "rLeg.FootTip"}));
  EXPECT_TRUE(changed(fixer.rPlus[0]).empty() && changed(fixer.rPlus[2]).empty());
}

// Of the 53 entries three are left out, so 50 names are expected in set 1 and none in its
// neighbours.
TEST_F(CaptureTest, TheWholeBodyFixerCapturesAllButTheHipsPositionAndTheShoulders) {
  fixer2ANM& fixer = startCapturing<fixer2ANM>();
  step();
  EXPECT_FALSE(fixer.addR);
  EXPECT_EQ(changed(fixer.rPlus[1]), allBut({"root.Hips", "lArm.Shoulder", "rArm.Shoulder"}));
  EXPECT_TRUE(changed(fixer.rPlus[0]).empty() && changed(fixer.rPlus[2]).empty());
}

// Covers both directions: the left joints have their own flags on but the hand flag off and are
// not captured, while the right joints have their own flags off but the hand flag on and are
// captured.
TEST_F(CaptureTest, FingersAreGatedByTheirHandFlagAlone) {
  fixer2ANM& fixer = startCapturing<fixer2ANM>();
  fixer.active.lHandF = false;
  for (const BoneEntry& entry : kBoneTable)
    if (entry.part == BodyPart::RFingers) fixer.active.flagOf(entry) = false;
  step();
  Names expected = allBut({"root.Hips", "lArm.Shoulder", "rArm.Shoulder"});
  for (const BoneEntry& entry : kBoneTable)
    if (entry.part == BodyPart::LFingers) expected.erase(entry.name());
  EXPECT_EQ(changed(fixer.rPlus[1]), expected);
}

// Two separate conditions: without `fill` addR stays true, while with `fill` and no entry enabled
// addR is still cleared although nothing is written.
TEST_F(CaptureTest, SwitchedOffCaptureTouchesNothingAndEveryGateOffStillStopsTheFixer) {
  fixer2ANM& fixer = startCapturing<fixer2ANM>();
  fixer.fillIn.fill = false;
  step(2);
  EXPECT_TRUE(fixer.addR);
  EXPECT_TRUE(changed(fixer.rPlus[1]).empty());

  for (const BoneEntry& entry : kBoneTable) fixer.active.flagOf(entry) = false;
  fixer.active.lHandF = fixer.active.rHandF = false;
  fixer.fillIn.fill = true;
  step();
  EXPECT_FALSE(fixer.addR);
  EXPECT_TRUE(changed(fixer.rPlus[1]).empty());
}

TEST_F(CaptureTest, AnglesComeInTheRangeFromZeroTo360) {
  fixerANM& fixer = startCapturing<fixerANM>();
  // With the animator running, the rotation set by hand below could be overwritten by the clip.
  animator->setEnabled(false);
  // This first step binds the body, without which Spine would be null on the next line. It also
  // captures once and clears addR, so no offset is added to the rotation set by hand.
  step();
  // Minus 10 degrees about x must come back as 360 - 10 = 350. The flag `fill` is still on, so the
  // next step captures again over the first result.
  fixer.body.upbody.Spine->setLocalRotation(engine::angleAxis(-10, Vec3(1, 0, 0)));
  step();
  const Vec3 angles = fixer.rPlus[1].upbody.Spine;
  EXPECT_NEAR(angles.x, 350, 1e-3);
  EXPECT_NEAR(angles.y, 0, 1e-3);
  EXPECT_NEAR(angles.z, 0, 1e-3);
}

// Round trip: remember a pose, capture it, let the walk move on, then apply the set in equal mode
// and expect the remembered rotations.
TEST_F(CaptureTest, ACapturedSetAppliedInEqualModeGivesTheCapturedPoseBack) {
  fixer2ANM& fixer = startFixer<fixer2ANM>(1);
  step(7);  // the walk, with zero offsets applied
  std::array<engine::Quat, kBoneEntryCount> posed{};
  // Row 0 is the position of the hips and has no rotation to compare, so the loops start at row 1.
  for (std::size_t row = 1; row < kBoneEntryCount; ++row)
    posed[row] = bone(fixer, row).localRotation();
  fixer.fillIn.fill = true;
  // The capture runs in update and takes the pose left by the previous frame, which is the one
  // stored in `posed`; an extra step before this one would capture a later moment of the walk.
  step();
  fixer.fillIn.fill = false;
  step(2);
  EXPECT_FALSE(fixer.addR) << "nothing switches the application on again";

  for (const BoneEntry& entry : kBoneTable) fixer.multiOrEqual.equalMode(entry) = true;
  // This fixer does not capture root.Hips, so its offset is still zero, and equal mode would place
  // the hips at that point instead of keeping their animated position.
  fixer.multiOrEqual.Root = false;
  fixer.addR = true;
  step(3);
  for (std::size_t row = 1; row < kBoneEntryCount; ++row) {
    const std::string name = kBoneTable[row].name();
    // The shoulders are not captured either; their zero offset in equal mode gives the identity
    // rotation, not the walking pose.
    if (name == "lArm.Shoulder" || name == "rArm.Shoulder") continue;
    EXPECT_TRUE(engine::approxEqual(bone(fixer, row).localRotation(), posed[row])) << name;
  }
}

TEST_F(CaptureTest, AnUnboundBoneIsLeftOutAndTheOthersAreCaptured) {
  engine::HumanoidRigOptions rig;
  rig.upperChest = false;
  fixerANM& fixer = startCapturing<fixerANM>({rig});
  step(2);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
  // The same names as for the full rig, without upbody.UpperChest. The entries after the gap are
  // still written, so a null bone does not end the capture.
  EXPECT_EQ(changed(fixer.rPlus[1]),
            (Names{"upbody.Hips", "upbody.Spine", "upbody.Chest", "rLeg.UpperLeg", "rLeg.LowerLeg",
                   "rLeg.Foot", "rLeg.FootTip"}));
}

// Three sets allow the indices 0 to 2. The order matters: addR is already cleared when the index 3
// faults, so the fixer stops applying offsets even though nothing could be stored.
TEST_F(CaptureTest, ACaptureSetOutsideTheSetsFaultsAfterStoppingTheFixer) {
  fixerANM& fixer = startCapturing<fixerANM>();
  fixer.fillIn.i = 3;
  step();
  EXPECT_FALSE(fixer.addR);
  EXPECT_EQ(logs.lines(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Fault in fixerANM.update on \"Hero\": index 3 outside an array of length 3"}));
}

}  // namespace
}  // namespace pose_correction
