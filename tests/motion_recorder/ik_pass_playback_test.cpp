/*
 * Runs single passes of the recorder's IK handler and reads back what it wrote to the animator. A
 * pass plays the original or the edited take: ntime mode derives the sample index from NTime,
 * point mode uses the index as given, and time mode steps it by the clock. Tests therefore set the
 * index or the time first and then call play(), which selects take and mode and runs one pass. An
 * unfilled sample, or one outside the take, must leave the animator as it was.
 */
#include <gtest/gtest.h>

#include "recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using Mode = RecordNPlay::pm;
using Take = RecordNPlay::pc;

// A take of 8 samples playing on the hero; the handler is called directly,
// and IK weights start at a mark that shows what a pass left unwritten.
class IkPassPlaybackTest : public RecorderFixture {
 protected:
  // Differs from both weights checked after a pass, 1 for goals and kHintWeight for the right
  // elbow, so a skipped write can be told from a real one.
  static constexpr float kUnwritten = 0.123f;
  static constexpr float kHintWeight = 0.5f;

  void SetUp() override {
    startRecorder();
    step();
    fillTake(8);
    rec->exe = RecordNPlay::iz::play;
    rec->weight.P.RightLowerArm = kHintWeight;
    for (int k = 0; k < 4; ++k) {
      animator->setIkHintPositionWeight(static_cast<AvatarIKHint>(k), kUnwritten);
      animator->setIkPositionWeight(static_cast<AvatarIKGoal>(k), kUnwritten);
    }
  }
  void play(Take take, Mode mode) {
    rec->playCurve = take;
    rec->playMeth = mode;
    rec->onIkPass(0);
  }
  float goalWeight(AvatarIKGoal g) { return animator->ikPositionWeight(g); }
};

// The index lies NTime of the way from iStart to samples. Half of 0 to 5 is 2.5 and gives 2, half
// of 0 to 7 is 3.5 and gives 4, and half way from 2 to 7 is 4.5 and gives 4. NTime 1 gives samples
// itself, one past the last sample of the range.
TEST_F(IkPassPlaybackTest, NormalizedTimeMapsOntoTheRangeRoundingHalvesToEven) {
  struct Case {
    int iStart, samples;
    float NTime;
    int expected;
  };
  const Case cases[] = {{0, 5, 0.5f, 2}, {0, 7, 0.5f, 4}, {2, 7, 0.5f, 4},
                        {3, 8, 0, 3},    {3, 8, 1, 8},    {0, 250, 0.104f, 26}};
  for (const Case& c : cases) {
    for (const Take take : {Take::original, Take::edited}) {
      rec->iStart = c.iStart;
      rec->samples = c.samples;
      rec->NTime = c.NTime;
      play(take, Mode::ntime);
      EXPECT_EQ(rec->i, c.expected) << c.iStart << " " << c.samples << " " << c.NTime;
    }
  }
}

TEST_F(IkPassPlaybackTest, RecordedTakeDrivesRootBodyHintsAndGoalsWithTheirWeights) {
  rec->i = 3;
  // Point mode plays the index it is given and doesn't advance it.
  play(Take::original, Mode::point);
  EXPECT_EQ(rec->i, 3);
  expectNear(animator->rootPosition(), recordedPosition(BoneSlot::Root, 3));
  EXPECT_TRUE(engine::approxEqual(animator->bodyRotation(), recordedRotation(BoneSlot::Hips, 3)));
  expectNear(animator->bodyPosition(), recordedPosition(BoneSlot::Hips, 3));
  expectNear(animator->ikHintPosition(AvatarIKHint::RightElbow),
             recordedPosition(BoneSlot::RightLowerArm, 3));
  EXPECT_FLOAT_EQ(animator->ikHintPositionWeight(AvatarIKHint::RightElbow), kHintWeight);
  expectNear(animator->ikPosition(AvatarIKGoal::LeftFoot), recordedPosition(BoneSlot::LeftFoot, 3));
  EXPECT_TRUE(engine::approxEqual(animator->ikRotation(AvatarIKGoal::LeftFoot),
                                  recordedRotation(BoneSlot::LeftFoot, 3)));
  EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::LeftFoot), 1);
  EXPECT_FLOAT_EQ(animator->ikRotationWeight(AvatarIKGoal::LeftFoot), 1);
}

TEST_F(IkPassPlaybackTest, LimbsOfTheSolversAndGoalsAtTheOriginAreLeftAlone) {
  rec->IKSolvane.lFoot.use = true;
  // A hand target a millionth from the origin counts as no target, so its goal is skipped in both
  // takes. The elbow hint of the same arm is judged on its own and still written.
  rec->IKR.P.RightHand[3] = rec->edited.P.RightHand[3] = Vec3(0.000001f, 0, 0);
  rec->NTime = 3.0f / 8;
  for (const Take take : {Take::original, Take::edited}) {
    SCOPED_TRACE(static_cast<int>(take));
    play(take, Mode::ntime);
    ASSERT_EQ(rec->i, 3);
    EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::LeftFoot), kUnwritten);
    EXPECT_FLOAT_EQ(animator->ikHintPositionWeight(AvatarIKHint::LeftKnee), kUnwritten);
    EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::RightHand), kUnwritten);
    EXPECT_FLOAT_EQ(animator->ikHintPositionWeight(AvatarIKHint::RightElbow), kHintWeight);
    EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::LeftHand), 1);
  }
}

TEST_F(IkPassPlaybackTest, RecordedTakeStepsByTheClockBeforeItPlaysAndStopsAtTheRangeEnd) {
  // The period is 0.02 s. After 0.01 s sample 6 is shown again; after 0.03 s the index moves to 7
  // before anything is applied.
  rec->i = 6;
  lastStepAgo(0.01f);
  play(Take::original, Mode::time);
  EXPECT_EQ(rec->i, 6);
  expectNear(animator->bodyPosition(), recordedPosition(BoneSlot::Hips, 6));
  lastStepAgo(0.03f);
  play(Take::original, Mode::time);
  EXPECT_EQ(rec->i, 7);  // stepped, and sample 7 played at once
  expectNear(animator->bodyPosition(), recordedPosition(BoneSlot::Hips, 7));
  EXPECT_FLOAT_EQ(rec->timex.startT, clock());
  lastStepAgo(0.03f);
  // Clears the body so that a write by the next pass would show. That pass steps to index 8, which
  // equals samples.
  animator->setBodyPosition({0, 0, 0});
  play(Take::original, Mode::time);
  EXPECT_EQ(rec->i, 8);  // the pass that reaches the end plays nothing
  expectNear(animator->bodyPosition(), {0, 0, 0});
}

TEST_F(IkPassPlaybackTest, EditedTakeBlendsTowardTheNextSampleByTheTimePassed) {
  rec->i = 2;
  lastStepAgo(0.005f);  // a quarter of the 0.02 s period
  play(Take::edited, Mode::time);
  EXPECT_EQ(rec->i, 2);
  const auto quarter = [](Vec3 a, Vec3 b) { return a + (b - a) * 0.25f; };
  // The root isn't blended: it stays on sample 2 while body, goals and hints move a quarter of the
  // way to sample 3.
  expectNear(animator->rootPosition(), editedPosition(BoneSlot::Root, 2));
  expectNear(animator->bodyPosition(),
             quarter(editedPosition(BoneSlot::Hips, 2), editedPosition(BoneSlot::Hips, 3)));
  EXPECT_TRUE(engine::approxEqual(
      animator->bodyRotation(),
      engine::slerp(editedRotation(BoneSlot::Hips, 2), editedRotation(BoneSlot::Hips, 3), 0.25f)));
  expectNear(
      animator->ikPosition(AvatarIKGoal::RightHand),
      quarter(editedPosition(BoneSlot::RightHand, 2), editedPosition(BoneSlot::RightHand, 3)));
  expectNear(animator->ikHintPosition(AvatarIKHint::LeftKnee),
             quarter(editedPosition(BoneSlot::LeftLowerLeg, 2),
                     editedPosition(BoneSlot::LeftLowerLeg, 3)));

  lastStepAgo(0.05f);  // more than a period: sample 3 shown, one step only
  play(Take::edited, Mode::time);
  // 0.05 s is two and a half periods, but the blend stops at the next sample and the index moves
  // by one.
  EXPECT_EQ(rec->i, 3);
  expectNear(animator->bodyPosition(), editedPosition(BoneSlot::Hips, 3));
}

TEST_F(IkPassPlaybackTest, EditedBodyFollowsOnlyWhileTheHipsArePlayedThroughTheIkPass) {
  rec->recordin.recTypeIK.Hips = false;
  // Places the root sample where the animator already is, so that applying it can't move the body
  // and a change there must come from Hips.
  rec->edited.P.Root[4] = rec->IKR.P.Root[4] = animator->rootPosition();
  rec->edited.R.Root[4] = rec->IKR.R.Root[4] = animator->rootRotation();
  animator->setBodyPosition({0, 0, 0});
  rec->i = 4;
  play(Take::edited, Mode::point);  // point mode: the edited take writes nothing here
  EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::RightFoot), kUnwritten);
  rec->NTime = 0.5f;
  play(Take::edited, Mode::ntime);
  EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::RightFoot), 1);
  expectNear(animator->bodyPosition(), {0, 0, 0});
  // The original take ignores the switch and drives the body even with recTypeIK.Hips off.
  play(Take::original, Mode::ntime);
  expectNear(animator->bodyPosition(), recordedPosition(BoneSlot::Hips, 4));
}

// After an end trim to 6 the edited sample 6 was never committed.
TEST_F(IkPassPlaybackTest, AnUnfilledEditedSampleIsNeitherPlayedNorABlendPartner) {
  rec->samples = 6;
  unfillEdited(*rec, 6);
  // Read before the pass, because a skipped sample must leave the root and body where they were.
  const Vec3 root = animator->rootPosition(), body = animator->bodyPosition();
  const Quat bodyTurn = animator->bodyRotation();
  rec->NTime = 1;  // plays sample `samples`
  play(Take::edited, Mode::ntime);
  EXPECT_EQ(rec->i, 6);
  expectNear(animator->rootPosition(), root);
  expectNear(animator->bodyPosition(), body);
  EXPECT_TRUE(engine::approxEqual(animator->bodyRotation(), bodyTurn));
  EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::RightHand), kUnwritten);

  rec->i = 5;
  lastStepAgo(0.01f);  // half way toward the unfilled sample: sample 5 alone
  play(Take::edited, Mode::time);
  EXPECT_EQ(rec->i, 5);
  expectNear(animator->bodyPosition(), editedPosition(BoneSlot::Hips, 5));
  EXPECT_TRUE(engine::approxEqual(animator->bodyRotation(), editedRotation(BoneSlot::Hips, 5)));
  expectNear(animator->ikPosition(AvatarIKGoal::RightHand), editedPosition(BoneSlot::RightHand, 5));
  expectNear(animator->ikHintPosition(AvatarIKHint::LeftKnee),
             editedPosition(BoneSlot::LeftLowerLeg, 5));

  fillTake(8);  // a filled sample at `samples` still plays
  // fillTake sets samples back to 8, so the trim has to be repeated; NTime is still 1 and picks
  // sample 6.
  rec->samples = 6;
  play(Take::edited, Mode::ntime);
  expectNear(animator->bodyPosition(), editedPosition(BoneSlot::Hips, 6));
}

TEST_F(IkPassPlaybackTest, ReadsPastTheTakeApplyNothing) {
  rec->NTime = 1;  // i = samples = samplesRec
  // The take holds samples 0 to 7, so index 8 has nothing to read and no goal weight is written.
  play(Take::edited, Mode::ntime);
  EXPECT_EQ(rec->i, 8);
  EXPECT_FLOAT_EQ(goalWeight(AvatarIKGoal::LeftHand), kUnwritten);
  rec->i = 7;  // the last sample in time mode has no partner: it plays alone
  lastStepAgo(0.01f);
  play(Take::edited, Mode::time);
  expectNear(animator->bodyPosition(), editedPosition(BoneSlot::Hips, 7));
  rec->edited.isSet = false;  // not allocated for this take yet
  rec->i = 2;
  lastStepAgo(0.01f);
  animator->setBodyPosition({0, 0, 0});
  play(Take::edited, Mode::time);
  expectNear(animator->bodyPosition(), {0, 0, 0});
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace motion_recorder::testing
