#include <gtest/gtest.h>

#include <string>

#include "engine_interface/ui/widgets.hpp"
#include "recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;

class SamplingTest : public RecorderFixture {};

// Which IK-pass value a slot samples while its recTypeIK flag is set.
struct SourceCase {
  BoneSlot slot;
  enum { None, Hint, Goal } ik;
  int which;       // the hint or goal
  bool localTurn;  // the bone's rotation is taken relative to its parent
};

constexpr SourceCase kSourceCases[] = {
    {BoneSlot::Spine, SourceCase::None, 0, true},
    {BoneSlot::Chest, SourceCase::None, 0, true},
    {BoneSlot::UpperChest, SourceCase::None, 0, true},
    {BoneSlot::Neck, SourceCase::None, 0, true},
    {BoneSlot::Head, SourceCase::None, 0, true},
    {BoneSlot::LeftShoulder, SourceCase::None, 0, false},
    {BoneSlot::LeftUpperArm, SourceCase::None, 0, false},
    {BoneSlot::LeftLowerArm, SourceCase::Hint, static_cast<int>(AvatarIKHint::LeftElbow), false},
    {BoneSlot::LeftHand, SourceCase::Goal, static_cast<int>(AvatarIKGoal::LeftHand), false},
    {BoneSlot::RightShoulder, SourceCase::None, 0, false},
    {BoneSlot::RightUpperArm, SourceCase::None, 0, false},
    {BoneSlot::RightLowerArm, SourceCase::Hint, static_cast<int>(AvatarIKHint::RightElbow), false},
    {BoneSlot::RightHand, SourceCase::Goal, static_cast<int>(AvatarIKGoal::RightHand), false},
    {BoneSlot::LeftUpperLeg, SourceCase::None, 0, false},
    {BoneSlot::LeftLowerLeg, SourceCase::Hint, static_cast<int>(AvatarIKHint::LeftKnee), false},
    {BoneSlot::LeftFoot, SourceCase::Goal, static_cast<int>(AvatarIKGoal::LeftFoot), false},
    {BoneSlot::RightUpperLeg, SourceCase::None, 0, false},
    {BoneSlot::RightLowerLeg, SourceCase::Hint, static_cast<int>(AvatarIKHint::RightKnee), false},
    {BoneSlot::RightFoot, SourceCase::Goal, static_cast<int>(AvatarIKGoal::RightFoot), false},
};

TEST_F(SamplingTest, SlotsSampleTheirIkPassValueWhileFlaggedAndTheirBoneOtherwise) {
  startRecorder([](RecordNPlay& r) {
    r.node().setRotation(engine::euler(0, 30, 0));
    r.recordin.recTypeIK.RightFoot = false;  // a foot from its bone beside its knee from the hint
  });
  step();
  for (int k = 0; k < 4; ++k) {
    animator->setIkHintPosition(static_cast<AvatarIKHint>(k), Vec3(5, 5, static_cast<float>(k)));
    animator->setIkPosition(static_cast<AvatarIKGoal>(k), Vec3(7, 7, static_cast<float>(k)));
    animator->setIkRotation(static_cast<AvatarIKGoal>(k), engine::euler(0, 0, 10.0f * (k + 1)));
  }
  rec->i = 2;
  rec->recordBonePositions();
  for (const SourceCase& c : kSourceCases) {
    SCOPED_TRACE(humanoid::boneSlotName(c.slot));
    const bool ik = c.ik != SourceCase::None && rec->recordin.recTypeIK[c.slot];
    const Node& b = bone(c.slot);
    Vec3 position = b.position();
    Quat rotation = c.localTurn ? b.localRotation() : b.rotation();
    if (ik && c.ik == SourceCase::Hint) position = Vec3(5, 5, static_cast<float>(c.which));
    if (ik && c.ik == SourceCase::Goal) {
      position = Vec3(7, 7, static_cast<float>(c.which));
      rotation = engine::euler(0, 0, 10.0f * (c.which + 1));
    }
    EXPECT_TRUE(engine::approxEqual(rec->IKR.P[c.slot][2], position));
    EXPECT_TRUE(engine::approxEqual(rec->IKR.R[c.slot][2], rotation));
  }
  EXPECT_TRUE(engine::approxEqual(rec->IKR.P.Root[2], rec->node().position()));
  EXPECT_TRUE(engine::approxEqual(rec->IKR.R.Hips[2], bone(BoneSlot::Hips).rotation()));
  EXPECT_EQ(rec->IKR.P.Hips[1], Vec3(0, 0, 0));  // only sample i is written
}

TEST_F(SamplingTest, SlotsLeftOutOfTheRecordingAreNotSampled) {
  startRecorder();
  step();
  rec->recordin.bones.Head = false;
  rec->recordin.bones.LeftFootEnd = true;
  rec->IKR.P.LeftFootEnd = engine::Array<Vec3>(250, Vec3(0, 0, 0));
  rec->IKR.R.LeftFootEnd = engine::Array<Quat>(250, engine::quatZero());
  rec->recordBonePositions();
  EXPECT_EQ(rec->IKR.P.Head[0], Vec3(0, 0, 0));
  EXPECT_EQ(rec->IKR.P.LeftFootEnd[0], Vec3(0, 0, 0));
  EXPECT_NE(rec->IKR.P.Neck[0], Vec3(0, 0, 0));
}

TEST_F(SamplingTest, OneSampleOncePerPeriodAndAtMostOnePerCall) {
  startRecorder();
  step();  // 1/60 s: less than a period since the set-up
  EXPECT_EQ(rec->i, 0);
  step();  // 2/60 s
  EXPECT_EQ(rec->i, 1);
  rec->onIkPass(1);  // a second layer's pass in the same frame
  EXPECT_EQ(rec->i, 1);
  step();  // 1/60 s since the last sample
  EXPECT_EQ(rec->i, 1);
  step();
  EXPECT_EQ(rec->i, 2);
  setFrameLength(1.0f / 30);  // frames longer than the period: one sample each
  step(3);
  EXPECT_EQ(rec->i, 5);
}

TEST_F(SamplingTest, RecordingStopsOneSampleShortAndTrimsTheEndOnceCurvePointsExist) {
  engine::Slider* sliderMax = nullptr;
  startRecorder([&](RecordNPlay& r) {
    r.animTime = 0.1f;  // 5 samples
    sliderMax = &r.node().scene().createNode("Max").addComponent<engine::Slider>();
    sliderMax->setMaxValue(100);
    r.recordin.sliderMax = sliderMax;
  });
  step(20);
  EXPECT_EQ(rec->i, 4);
  EXPECT_EQ(rec->samples, 5);  // no curve points yet: the trim stops early
  EXPECT_FLOAT_EQ(sliderMax->maxValue(), 100) << "a trim that stopped early keeps the maximum";
  EXPECT_EQ(rec->IKR.P.Hips[4], Vec3(0, 0, 0));
  EXPECT_NE(rec->IKR.P.Hips[3], Vec3(0, 0, 0));
  while (!rec->curve.points.isSet) step();
  step();
  EXPECT_EQ(rec->samples, 3);  // the unstored sample 4 lies at the origin
  EXPECT_FLOAT_EQ(sliderMax->maxValue(), 2);
  EXPECT_EQ(rec->i, 4);
}

TEST_F(SamplingTest, BoneModeTakesNoSamplesButStillTrimsTheEnd) {
  startRecorder([](RecordNPlay& r) {
    r.recP = RecordNPlay::r::bone;
    r.animTime = 0.02f;  // 1 sample: the end check runs from the start
  });
  while (!rec->curve.points.isSet) step();
  step();
  EXPECT_EQ(rec->i, 0);
  EXPECT_EQ(rec->IKR.P.Hips[0], Vec3(0, 0, 0));
  EXPECT_EQ(rec->samples, -1);  // the unstored sample 0 lies at the origin
}

TEST_F(SamplingTest, ARigWithoutAnUpperChestRecordsEveryOtherSlot) {
  Setup setup;
  setup.rig.upperChest = false;
  startRecorder({}, setup);
  step(2);
  EXPECT_EQ(rec->i, 1);
  EXPECT_EQ(rec->IKR.P.UpperChest[0], Vec3(0, 0, 0));
  EXPECT_NE(rec->IKR.P.Neck[0], Vec3(0, 0, 0));
  EXPECT_NE(rec->IKR.P.RightFoot[0], Vec3(0, 0, 0));
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

// Right-hand curve points: 'X' off the origin, '.' at it, ' ' missing.
struct TrimCase {
  const char* points;
  int iStart;
  int startAfter, samplesAfter;  // from the trims, with samples at 10 before
};

TEST_F(SamplingTest, TrimsNarrowTheRangeToTheRightHandsRecordedPart) {
  const TrimCase cases[] = {
      {"XXXX....", 0, 0, 3},  // ends one before the first point at the origin
      {"..XXX...", 2, 2, 4},  {"XXXXXXXX", 0, 0, 10},  // nothing at the origin: the end stays
      {"........", 3, 3, 2},   // nothing off it: the start stays, the range empties
      {"XXX.XXXX", 3, 0, 2},   // the point at iStart itself at the origin
      {"  XXX...", 1, 1, 10},  // a missing point before any match stops both
      {"", 1, 1, 10},          // no right hand recorded
  };
  startRecorder();
  step();
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.points);
    const std::string pattern = c.points;
    rec->samplesRec = static_cast<int>(pattern.size());
    rec->curve.points.RightHand = engine::Array<engine::Ref<Node>>(pattern.size());
    for (std::size_t k = 0; k < pattern.size(); ++k) {
      if (pattern[k] == ' ') continue;
      Node& p = scene().createNode("p");
      p.setPosition(pattern[k] == 'X' ? Vec3(0.1f, 1, 0) : Vec3(0.000005f, 0, 0));
      rec->curve.points.RightHand[static_cast<long long>(k)] = &p;
    }
    rec->iStart = c.iStart;
    rec->samples = 10;
    rec->setEndToNonZero();
    EXPECT_EQ(rec->samples, c.samplesAfter);
    rec->setStartToNonZero();
    EXPECT_EQ(rec->iStart, c.startAfter);
  }
}

}  // namespace
}  // namespace motion_recorder::testing
