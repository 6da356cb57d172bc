// The pose fixer's late-frame application of offset set `i`.
#include <gtest/gtest.h>

#include "pose_fixture.hpp"

namespace pose_correction {
namespace {

using engine::approxEqual;
using engine::euler;
using testing::distinctOffsets;

// Compares bones with the pose that the animation gave in the same frame, so each expectation is
// independent of the clip's current position.
class OffsetPassesTest : public testing::PoseFixture {
 protected:
  // The pose the fixer gave row `row`, checked against the animated pose and
  // the row's offset in its mode.
  void expectApplied(const fixerANM& fixer, std::size_t row, const Vec3& offset) {
    const engine::Node& b = bone(fixer, row);
    // Mode and offset belong to the row, so the check branches the same way for each entry. Row 0
    // is a position and adds its offset; the others are rotations, where the offset is multiplied
    // on the right and so turns about the bone's own axes.
    const bool equal = fixer.multiOrEqual.equalMode(kBoneTable[row]);
    if (kBoneTable[row].isHipsPosition())
      EXPECT_TRUE(approxEqual(b.position(), equal ? offset : probe->hipsPosition + offset))
          << engine::formatVec3(b.position());
    else
      EXPECT_TRUE(
          approxEqual(b.localRotation(), equal ? euler(offset) : animated(row) * euler(offset)))
          << kBoneTable[row].name();
  }
  // Equality is exact here, unlike in expectApplied, so even a rounding change from an unneeded
  // write would fail.
  void expectAnimated(const fixerANM& fixer, std::size_t row) {
    if (kBoneTable[row].isHipsPosition())
      EXPECT_EQ(bone(fixer, row).position(), probe->hipsPosition);
    else
      EXPECT_EQ(bone(fixer, row).localRotation(), animated(row)) << kBoneTable[row].name();
  }
};

TEST_F(OffsetPassesTest, EveryEntryReceivesItsOwnOffsetInItsOwnMode) {
  fixerANM& fixer = startFixer(3);
  // Sets 1 and 2 differ from each other and from the default set 0, so applying a set other than
  // the one selected by `i` is noticed.
  fixer.rPlus[1] = distinctOffsets(1);
  fixer.rPlus[2] = distinctOffsets(2);
  fixer.i = 1;
  // Rows 0, 3, 6 and so on get equal mode and the rest multiply mode, which mixes both within a
  // limb and would expose a mode read from a neighbouring row.
  for (std::size_t row = 0; row < kBoneEntryCount; ++row)
    fixer.multiOrEqual.equalMode(kBoneTable[row]) = row % 3 == 0;
  // Repeating the check shows that the offset is applied to a fresh animated pose in each frame
  // and does not add up.
  for (int frame = 0; frame < 3; ++frame) {
    step();
    for (std::size_t row = 0; row < kBoneEntryCount; ++row)
      expectApplied(fixer, row, fixer.rPlus[1].offset(kBoneTable[row]));
  }
}

// Adding zero to the position and multiplying by the rotation of zero angles must give back
// exactly the animated values, also after several frames.
TEST_F(OffsetPassesTest, ZeroOffsetsInMultiplyModeKeepTheAnimatedPose) {
  fixerANM& fixer = startFixer(1);
  step(5);
  for (std::size_t row = 0; row < kBoneEntryCount; ++row) expectAnimated(fixer, row);
}

// Equal mode replaces the local rotation, so zero means no rotation relative to the parent and not
// "leave the bone as it is".
TEST_F(OffsetPassesTest, ZeroOffsetInEqualModeLinesTheBoneUpWithItsParent) {
  fixerANM& fixer = startFixer(1);
  fixer.multiOrEqual.headx.Head = true;
  step(2);
  EXPECT_EQ(fixer.body.headx.Head->localRotation(), engine::identity());
}

TEST_F(OffsetPassesTest, SwitchedOffApplicationChangesNothing) {
  fixerANM& fixer = startFixer(1);
  fixer.rPlus[0] = distinctOffsets(0);
  // Equal mode makes an accidental application easy to see, as it would replace the animated
  // values instead of adding to them.
  fixer.multiOrEqual.Root = fixer.multiOrEqual.lArm.Hand = true;
  fixer.addR = false;
  step(2);
  for (std::size_t row = 0; row < kBoneEntryCount; ++row) expectAnimated(fixer, row);
}

// All joint flags are cleared for both hands, but only the left hand flag. The left fingers must
// stay animated and the right ones must still receive their offsets, in alternating modes.
TEST_F(OffsetPassesTest, HandFlagsAloneEnableTheFingerJoints) {
  fixerANM& fixer = startFixer(1);
  fixer.rPlus[0] = distinctOffsets(0);
  fixer.active.lHandF = false;
  for (std::size_t row = 0; row < kBoneEntryCount; ++row) {
    if (!kBoneTable[row].isFinger()) continue;
    fixer.active.flagOf(kBoneTable[row]) = false;  // per-joint flags take no part
    fixer.multiOrEqual.equalMode(kBoneTable[row]) = row % 2 == 0;
  }
  step();
  for (std::size_t row = 0; row < kBoneEntryCount; ++row) {
    if (kBoneTable[row].part == BodyPart::LFingers)
      expectAnimated(fixer, row);
    else
      expectApplied(fixer, row, fixer.rPlus[0].offset(kBoneTable[row]));
  }
}

TEST_F(OffsetPassesTest, BonesTheRigLacksAreSkippedAndTheOthersApplied) {
  engine::HumanoidRigOptions rig;
  rig.upperChest = rig.toes = false;
  fixerANM& fixer = startFixer(1, {rig});
  fixer.rPlus[0] = distinctOffsets(0);
  step(2);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
  // A row without a bone has nothing to compare and must be skipped before bone() is used on it;
  // all the others are checked in full.
  for (std::size_t row = 0; row < kBoneEntryCount; ++row)
    if (fixer.body.bone(kBoneTable[row]))
      expectApplied(fixer, row, fixer.rPlus[0].offset(kBoneTable[row]));
  EXPECT_FALSE(fixer.body.upbody.UpperChest || fixer.body.lLeg.FootTip || fixer.body.rLeg.FootTip);
}

// Covers one past the end, a negative index and an empty array. No entry may be touched before the
// fault, not even the hips, which come first in the table.
TEST_F(OffsetPassesTest, ASetIndexOutsideTheSetsAppliesNothingAndFaultsThatFrame) {
  struct Case {
    int sets;
    int index;
    const char* fault;
  };
  const Case cases[] = {
      {2, 2, "index 2 outside an array of length 2"},
      {2, -1, "index -1 outside an array of length 2"},
      {0, 0, "index 0 outside an array of length 0"},
  };
  fixerANM& fixer = startFixer(0);
  fixer.multiOrEqual.Root = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    fixer.rPlus = engine::Array<RPlus>(static_cast<std::size_t>(c.sets), distinctOffsets(0));
    fixer.i = c.index;
    // Errors of the previous case are dropped, so the comparison below also proves that a single
    // frame logs a single fault.
    logs.clear();
    step();
    for (std::size_t row = 0; row < kBoneEntryCount; ++row) expectAnimated(fixer, row);
    EXPECT_EQ(logs.lines(engine::LogLevel::Error),
              (std::vector<std::string>{"Fault in fixerANM.lateUpdate on \"Hero\": " +
                                        std::string(c.fault)}));
  }
  // With no entry enabled, no offset is read and nothing faults.
  for (std::size_t row = 0; row < kBoneEntryCount; ++row)
    fixer.active.flagOf(kBoneTable[row]) = false;
  // The finger joints are gated by the hand flags, so clearing the joint flags alone would still
  // leave them reading an offset. The index is still 0 in an empty array, left from the last case.
  fixer.active.lHandF = fixer.active.rHandF = false;
  logs.clear();
  step();
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(OffsetPassesTest, HipsShiftAlongTheWorldAxesOrArePlacedAtTheOffset) {
  fixerANM& fixer = startFixer(1);
  // Turning the character by 90 degrees separates its own axes from those of the world; without it
  // both readings of the offset would give the same position.
  hero().setRotation(engine::euler(0, 90, 0));
  fixer.rPlus[0].root.Hips = Vec3(0, 0, 1);
  // Three steps still give a shift of 1, not 3, because the animation resets the hips in each
  // frame.
  step(3);
  EXPECT_TRUE(approxEqual(fixer.body.root.Hips->position(), probe->hipsPosition + Vec3(0, 0, 1)))
      << "not along the character's facing";
  fixer.multiOrEqual.Root = true;
  for (int frame = 0; frame < 3; ++frame) {
    step();
    EXPECT_TRUE(approxEqual(fixer.body.root.Hips->position(), Vec3(0, 0, 1)));
  }
}

// With no clip to reset the pose, multiply mode builds on its own last result: three frames move
// the hips by 3 * 0.5 = 1.5 and turn the neck by 3 * 10 = 30 degrees. Equal mode writes the same
// 20 degrees each time.
TEST_F(OffsetPassesTest, WithoutAnimationMultipliedOffsetsCompoundAndEqualOnesStay) {
  fixerANM& fixer = startFixer(1);
  animator->setEnabled(false);
  fixer.rPlus[0].root.Hips = Vec3(0.5f, 0, 0);
  fixer.rPlus[0].headx.Neck = Vec3(10, 0, 0);
  fixer.rPlus[0].headx.Head = Vec3(0, 20, 0);
  fixer.multiOrEqual.headx.Head = true;
  // Application is off during the binding step, so the hips position read after it contains no
  // offset and can serve as the starting point.
  fixer.addR = false;
  step();  // binds
  const Vec3 hips = fixer.body.root.Hips->position();
  fixer.addR = true;
  step(3);
  EXPECT_TRUE(approxEqual(fixer.body.root.Hips->position(), hips + Vec3(1.5f, 0, 0)));
  EXPECT_TRUE(approxEqual(fixer.body.headx.Neck->localRotation(), euler(30, 0, 0)));
  EXPECT_TRUE(approxEqual(fixer.body.headx.Head->localRotation(), euler(0, 20, 0)));
}

}  // namespace
}  // namespace pose_correction
