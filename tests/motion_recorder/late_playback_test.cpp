/*
 * Checks which transforms the main recorder's late update writes for each mix of take, play mode
 * and sample index. Root, hips, trunk, shoulders, upper limbs and the solver's target and hint
 * follow different rules, so the tests look at them separately. A test prepares the index, the
 * normalized time or the step clock, often takes a snapshot, and then lets play() select the take
 * and mode and run one late update. Recorded and edited samples differ in height and rotation,
 * which reveals the source of each written pose.
 */
#include <gtest/gtest.h>

#include "recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

using Mode = RecordNPlay::pm;
using Take = RecordNPlay::pc;

// A take of 8 samples with its curve points, playing on the hero with the
// right hand handed to its solver; the late update is called directly.
class LatePlaybackTest : public RecorderFixture {
 protected:
  void SetUp() override {
    startRecorder();
    // The recorder's set-up has to run before the take is filled, and the curve points can be
    // built only once fillTake has allocated their arrays.
    step();
    fillTake(8);
    rec->createCurves();
    rec->exe = RecordNPlay::iz::play;
    rec->IKSolvane.rHand.use = true;
    rec->i = 2;
  }
  // Index, normalized time and step clock must be set before this call, because the late update
  // runs at once.
  void play(Take take, Mode mode) {
    rec->playCurve = take;
    rec->playMeth = mode;
    rec->lateUpdate();
  }
  // Poses the late update may write, to see what it left alone.
  struct Snapshot {
    Vec3 root, hips, target;
    // The spine is kept as a local rotation, so being carried by the root or hips doesn't count as
    // a change. Shoulder and hand are world rotations.
    Quat spine, shoulder, hand;
  };
  Snapshot snapshot() {
    return {rec->node().position(),
            bone(BoneSlot::Hips).position(),
            limb(0).Target->position(),
            bone(BoneSlot::Spine).localRotation(),
            bone(BoneSlot::RightShoulder).rotation(),
            bone(BoneSlot::RightHand).rotation()};
  }
  Node& target() { return *limb(0).Target; }
};

TEST_F(LatePlaybackTest, PointModePlaysTheRecordedRootHipsAndTargetsButOnlyTheEditedRoot) {
  // With these two flags off, root and hips are posed by the late update instead of the IK pass.
  rec->recordin.recTypeIK.Root = rec->recordin.recTypeIK.Hips = false;
  play(Take::original, Mode::point);
  EXPECT_EQ(rec->i, 2);
  expectNear(rec->node().position(), recordedPosition(BoneSlot::Root, 2));
  expectNear(bone(BoneSlot::Hips).position(), recordedPosition(BoneSlot::Hips, 2));
  expectNear(target().position(), recordedPosition(BoneSlot::RightHand, 2));
  EXPECT_TRUE(engine::approxEqual(target().rotation(), recordedRotation(BoneSlot::RightHand, 2)));
  expectNear(limb(0).Hint->position(), recordedPosition(BoneSlot::RightLowerArm, 2));
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightHand).rotation(),
                                  recordedRotation(BoneSlot::RightHand, 2)));

  // Another index makes the sample differ from the pose left by the first half, so values that
  // should stay put can be told from values written again.
  rec->i = 5;
  const Snapshot before = snapshot();
  // Moving the character's node changes the hips' world position, so only the local position can
  // show that the hips themselves were not written.
  const Vec3 hipsInHero = bone(BoneSlot::Hips).localPosition();
  play(Take::edited, Mode::point);
  expectNear(rec->node().position(), editedPosition(BoneSlot::Root, 5));
  expectNear(bone(BoneSlot::Hips).localPosition(), hipsInHero);  // carried by the root only
  // The target is a node of its own in the scene and isn't carried by the character, so its world
  // position must not change at all.
  expectNear(target().position(), before.target);
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::Spine).localRotation(), before.spine));
  // Hands and feet of limbs in use always take the recorded rotation.
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightHand).rotation(),
                                  recordedRotation(BoneSlot::RightHand, 5)));
}

TEST_F(LatePlaybackTest,
       NormalizedTimeTurnsTrunkShouldersAndUpperLimbsAndLeavesRootAndHipsToTheIkPass) {
  // 0.5 times the range of 8 gives index 4, replacing the 2 from the set-up.
  rec->NTime = 0.5f;  // sample 4
  const Snapshot before = snapshot();
  const Quat leftLowerArm = bone(BoneSlot::LeftLowerArm).localRotation();
  play(Take::edited, Mode::ntime);
  ASSERT_EQ(rec->i, 4);
  expectNear(rec->node().position(), before.root);
  expectNear(bone(BoneSlot::Hips).position(), before.hips);
  // The trunk copies local rotations from the curve points, whereas the shoulders and upper limbs
  // below take world rotations from the edited arrays.
  for (BoneSlot s :
       {BoneSlot::Spine, BoneSlot::Chest, BoneSlot::UpperChest, BoneSlot::Neck, BoneSlot::Head})
    EXPECT_TRUE(
        engine::approxEqual(bone(s).localRotation(), rec->curve.points[s][4]->localRotation()))
        << humanoid::boneSlotName(s);
  for (BoneSlot s : {BoneSlot::RightShoulder, BoneSlot::RightUpperArm, BoneSlot::LeftShoulder,
                     BoneSlot::LeftUpperArm, BoneSlot::RightUpperLeg, BoneSlot::LeftUpperLeg})
    EXPECT_TRUE(engine::approxEqual(bone(s).rotation(), editedRotation(s, 4)))
        << humanoid::boneSlotName(s);
  // The local rotation is compared because the turned upper arm carries the lower arm along and
  // changes its world rotation.
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::LeftLowerArm).localRotation(), leftLowerArm));
  expectNear(target().position(), editedPosition(BoneSlot::RightHand, 4));
  expectNear(limb(0).Hint->position(), editedPosition(BoneSlot::RightLowerArm, 4));
  // Limbs not in use: no target moves.
  expectNear(limb(1).Target->position(), {0, 0, 0});
}

TEST_F(LatePlaybackTest, TimeModeShowsSampleIThenStepsOncePerPeriodWithoutResettingTheBlend) {
  // Switching the spine off for playing must leave it alone while the chest, its neighbour in the
  // trunk, still plays.
  rec->playin.bones.Spine = false;
  const Quat spine = bone(BoneSlot::Spine).localRotation();
  // With no time passed there is neither a step nor any blend, so sample 2 shows exactly.
  lastStepAgo(0);
  play(Take::edited, Mode::time);
  EXPECT_EQ(rec->i, 2);
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightShoulder).localRotation(),
                                  editedRotation(BoneSlot::RightShoulder, 2)));
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::Chest).localRotation(),
                                  rec->curve.points.Chest[2]->localRotation()));
  expectNear(target().position(), editedPosition(BoneSlot::RightHand, 2));
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::Spine).localRotation(), spine));

  // 0.03 s exceeds the 0.02 s period, so i goes from 2 to 3. The step clock isn't reset, so the
  // blend is still at its full end and shows sample 4, while the hand's rotation is taken
  // unblended from recorded sample 3.
  lastStepAgo(0.03f);  // due: i steps, and the full period shows its partner
  play(Take::edited, Mode::time);
  EXPECT_EQ(rec->i, 3);
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightShoulder).localRotation(),
                                  editedRotation(BoneSlot::RightShoulder, 4)));
  expectNear(target().position(), editedPosition(BoneSlot::RightHand, 4));
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightHand).rotation(),
                                  recordedRotation(BoneSlot::RightHand, 3)));
}

TEST_F(LatePlaybackTest, NothingIsWrittenOutsideThePlayRangeOrBeforeTheEditedTakeExists) {
  struct Case {
    const char* name;
    RecordNPlay::iz phase;
    int i;
    bool editedReady;
  };
  // Each row breaks one condition and keeps the other two: the phase, an index inside the range of
  // 8, and the edited take being ready.
  const Case cases[] = {{"record phase", RecordNPlay::iz::record, 2, true},
                        {"past the range", RecordNPlay::iz::play, 8, true},
                        {"edited take not made", RecordNPlay::iz::play, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec->exe = c.phase;
    rec->i = c.i;
    rec->edited.isSet = c.editedReady;
    // Recorded rotations have no turn about z, so this pose matches no sample and a write to the
    // hand would be noticed. The snapshot has to be taken after it.
    bone(BoneSlot::RightHand).setRotation(engine::euler(1, 2, 3));
    const Snapshot before = snapshot();
    play(Take::edited, Mode::ntime);
    expectNear(rec->node().position(), before.root);
    expectNear(target().position(), before.target);
    EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightHand).rotation(), before.hand));
  }
}

// After an end trim to 6 the edited sample 6 was never committed.
TEST_F(LatePlaybackTest, AnUnfilledEditedSampleIsNeitherPlayedNorABlendPartner) {
  // The arrays still hold 8 samples, so index 6 can be read without running past them; only its
  // zeros mark it as unfilled.
  rec->samples = 6;
  unfillEdited(*rec, 6);
  rec->recordin.recTypeIK.Root = rec->recordin.recTypeIK.Hips = false;  // posed here
  const Snapshot before = snapshot();
  // 1 times the trimmed range of 6 gives index 6, which is exactly the unfilled sample.
  rec->NTime = 1;  // plays sample `samples`
  play(Take::edited, Mode::ntime);
  EXPECT_EQ(rec->i, 6);
  expectNear(rec->node().position(), before.root);
  expectNear(bone(BoneSlot::Hips).position(), before.hips);
  expectNear(target().position(), before.target);
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::Spine).localRotation(), before.spine));
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightShoulder).rotation(), before.shoulder));

  rec->i = 5;
  // Half of the 0.02 s period would blend equally with the zeros: the hips' height of 15 in sample
  // 5 would drop to 7.5, and the character would sink toward the origin.
  lastStepAgo(0.01f);  // half way toward the unfilled sample: sample 5 alone
  play(Take::edited, Mode::time);
  EXPECT_EQ(rec->i, 5);
  expectNear(bone(BoneSlot::Hips).position(), editedPosition(BoneSlot::Hips, 5));
  expectNear(target().position(), editedPosition(BoneSlot::RightHand, 5));
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::Spine).localRotation(),
                                  rec->curve.points.Spine[5]->localRotation()));
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightShoulder).localRotation(),
                                  editedRotation(BoneSlot::RightShoulder, 5)));
}

TEST_F(LatePlaybackTest, AnEditedTakeFlaggedSetWithoutArraysWritesNothing) {
  // The ready flag stays true from fillTake while every live slot loses its arrays, so the flag
  // alone must not be enough to read a sample. The hand stays put as well, although the recorded
  // take it copies from is still full.
  for (BoneSlot s : humanoid::kLiveSlots) {
    rec->edited.P[s] = {};
    rec->edited.R[s] = {};
  }
  bone(BoneSlot::RightHand).setRotation(engine::euler(1, 2, 3));
  const Snapshot before = snapshot();
  play(Take::edited, Mode::ntime);
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::RightHand).rotation(), before.hand))
      << "the right hand keeps its pose";
  EXPECT_TRUE(engine::approxEqual(bone(BoneSlot::Spine).localRotation(), before.spine));
}

TEST_F(LatePlaybackTest, TheLastSampleOfTheTakePlaysWithoutAPartner) {
  // Index 7 is the last of 8. Half a period has passed, but there is no sample 8 to blend with, so
  // sample 7 shows alone.
  rec->i = 7;
  lastStepAgo(0.01f);
  play(Take::edited, Mode::time);
  EXPECT_EQ(rec->i, 7);
  expectNear(target().position(), editedPosition(BoneSlot::RightHand, 7));
  rec->NTime = 1.5f;  // beyond the range and the arrays
  // The index starts inside the range and only then becomes 1.5 times 8, or 12. That value is kept
  // in i, but playing it must not log an error.
  rec->i = 2;
  play(Take::original, Mode::ntime);
  EXPECT_EQ(rec->i, 12);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace motion_recorder::testing
