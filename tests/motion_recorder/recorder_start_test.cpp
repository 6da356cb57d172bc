/*
 * Checks what the recorder sets up in its first frame and what a restart or a stored take changes
 * about it. A test passes a setup function to startRecorder, which links or alters the component's
 * fields, and the first step then runs the start-up that reads them. The tests cover the size of
 * the take, the freeze of the animator, the limb solvers, and the choice between rebuilding and
 * keeping stored curve points. Fields set after that first step reach the recorder by way of later
 * steps or startAgain.
 */
#include <gtest/gtest.h>

#include "curve_editing/slider_min_max.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

class RecorderStartTest : public RecorderFixture {};

// One row of start-up inputs with the sample count they must give. A clip's length takes the place
// of animTime, and a slider's value that of freq, before the count is worked out.
struct TakeSizeCase {
  const char* name;
  float animTime, freq;
  float clipLength;    // 0: no clip
  float sliderPeriod;  // 0: no slider
  int expected;
  bool refused;
};

class TakeSizeTest : public RecorderFixture, public ::testing::WithParamInterface<TakeSizeCase> {};

// A refused size must leave empty arrays and exactly one warning, while animTime and freq keep the
// values they were given. The loop checks that positions, rotations, tips and curve points agree
// in length, since they are indexed by the same sample number.
TEST_P(TakeSizeTest, TakeSizeComesFromClipLengthAndSamplePeriod) {
  const TakeSizeCase& c = GetParam();
  startRecorder([&](RecordNPlay& r) {
    r.animTime = c.animTime;
    r.freq = c.freq;
    if (c.clipLength > 0) {
      auto& clip = r.node().scene().addAsset<engine::Clip>("Take");
      clip.length = c.clipLength;
      r.clip = &clip;
    }
    if (c.sliderPeriod > 0) {
      auto& slider = r.node().scene().createNode("Period").addComponent<engine::Slider>();
      slider.setValue(c.sliderPeriod);
      r.sliderFreq = &slider;
    }
  });
  step();
  EXPECT_EQ(rec->samplesRec, c.expected);
  EXPECT_EQ(rec->samples, c.expected);
  EXPECT_FLOAT_EQ(rec->animTime, c.clipLength > 0 ? c.clipLength : c.animTime);
  EXPECT_FLOAT_EQ(rec->freq, c.sliderPeriod > 0 ? c.sliderPeriod : c.freq);
  for (BoneSlot s : humanoid::kLiveSlots) {
    ASSERT_EQ(rec->IKR.P[s].length(), c.expected);
    ASSERT_EQ(rec->IKR.R[s].length(), c.expected);
    ASSERT_EQ(rec->IKR.P2[s].length(), c.expected);
    ASSERT_EQ(rec->curve.points[s].length(), c.expected);
  }
  // This slot is not part of the recording by default, so its array stays empty even when the take
  // has a size.
  EXPECT_EQ(rec->IKR.P.LeftFootEnd.length(), 0);
  EXPECT_EQ(logs.lines(engine::LogLevel::Warning).size(), c.refused ? 1u : 0u);
}

// The counts are length over period: 5 / 0.02 = 250, 2.5 / 0.02 = 125 and 5 / 0.05 = 100. The
// tooLong row would ask for 50 million samples and gets none. The row's name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TakeSizeTest,
                         ::testing::Values(TakeSizeCase{"defaults", 5, 0.02f, 0, 0, 250, false},
                                           TakeSizeCase{"clip", 5, 0.02f, 2.5f, 0, 125, false},
                                           TakeSizeCase{"slider", 5, 0.02f, 0, 0.05f, 100, false},
                                           TakeSizeCase{"zeroPeriod", 5, 0, 0, 0, 0, true},
                                           TakeSizeCase{"negativeLength", -1, 0.02f, 0, 0, 0, true},
                                           TakeSizeCase{"tooLong", 1e6f, 0.02f, 0, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecorderStartTest, FreezesTheCharacterForItsDelayThenReleasesIt) {
  startRecorder([](RecordNPlay& r) { r.delay = 0.1f; });
  step();
  EXPECT_TRUE(rec->bones.Set);
  EXPECT_EQ(rec->bones.Hips.get(), animator->bone(engine::HumanBone::Hips).get());
  EXPECT_EQ(animator->speed, 0);
  // These steps end in frame 6, the last one in which the animator must still stand still.
  step(5);  // 0.1 s after the start-up of frame 1 comes in frame 7
  EXPECT_EQ(animator->speed, 0);
  step();
  EXPECT_EQ(animator->speed, 1);
}

TEST_F(RecorderStartTest, SwitchedOffRecorderTouchesNothing) {
  startRecorder([](RecordNPlay& r) { r.isOn = false; });
  step(3);
  EXPECT_FALSE(rec->bones.Set);
  EXPECT_EQ(animator->speed, 1);
  EXPECT_EQ(rec->samplesRec, 0);
  EXPECT_EQ(rec->IKR.P.Hips.length(), 0);
  // The solver is still on because the record phase, which switches off limbs not in use, never
  // ran.
  EXPECT_TRUE(limb(0).SolvaneIK->isOn);
}

TEST_F(RecorderStartTest, WithoutAnAnimatorTheRecorderSaysSoAndStaysIdle) {
  startRecorder([](RecordNPlay& r) { r.animator = nullptr; });
  step(5);
  EXPECT_EQ(logs.lines(engine::LogLevel::Warning),
            std::vector<std::string>{"RecordNPlay on \"Hero\": no animator is linked, so nothing "
                                     "is bound, frozen or recorded"});
  EXPECT_FALSE(rec->bones.Set);
  EXPECT_EQ(rec->samplesRec, 0);
  // Play mode is forced by hand to show that playing without bound bones or samples raises no
  // error either.
  rec->exe = RecordNPlay::iz::play;
  step(2);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(RecorderStartTest, RecordPhaseAimsLimbsInUseAndSwitchesOffTheOthers) {
  startRecorder([](RecordNPlay& r) {
    // The hero is moved and turned so that its own space differs from the world's. Targets placed
    // without the transform would then miss the expected positions.
    r.node().setPosition({2, 0, 3});
    r.node().setRotation(engine::euler(0, 90, 0));
    r.IKSolvane.rHand.use = true;
    r.IKSolvane.lFoot.use = true;
    // A limb without a solver must still get its target and hint placed, so the missing link may
    // not end the work on that limb early.
    r.IKSolvane.lFoot.SolvaneIK = nullptr;  // in use without a solver
  });
  Node& hero = rec->node();
  step();
  // Right hand: solver aimed at its target and hint, both placed in the hero's space.
  EXPECT_EQ(limb(0).SolvaneIK->ikTarget.get(), limb(0).Target.get());
  EXPECT_EQ(limb(0).SolvaneIK->poleTarget.get(), limb(0).Hint.get());
  expectNear(limb(0).Target->position(), hero.transformPoint({0.3f, 0.9f, 0.2f}));
  expectNear(limb(0).Hint->position(), hero.transformPoint({0.3f, 1.2f, -0.5f}));
  // Left foot: placed all the same.
  expectNear(limb(3).Target->position(), hero.transformPoint({-0.3f, 0, 0}));
  expectNear(limb(3).Hint->position(), hero.transformPoint({-0.3f, 0, 0.5f}));
  // Not in use: solver off, target and hint where the scene put them.
  EXPECT_FALSE(limb(1).SolvaneIK->isOn);
  EXPECT_FALSE(limb(2).SolvaneIK->isOn);
  EXPECT_EQ(limb(1).Target->position(), Vec3(0, 0, 0));
}

// The restart reads the new period but keeps the array size: 5 s at 0.05 s gave 100 samples, and
// 0.01 s would call for 500, yet 100 remain. The flags and the range are set by hand first, so
// that the test can tell what a restart clears from what it leaves alone.
TEST_F(RecorderStartTest, RestartRecordsANewTakeOfTheSameSizeAtTheNewPeriod) {
  engine::Slider* period = nullptr;
  startRecorder([&](RecordNPlay& r) {
    period = &r.node().scene().createNode("Period").addComponent<engine::Slider>();
    period->setValue(0.05f);
    r.sliderFreq = period;
  });
  step(30);
  rec->exe = RecordNPlay::iz::play;
  rec->curve.points.isSet = rec->edited.isSet = true;
  rec->samples = 80;
  rec->iStart = 4;
  const engine::Array<Vec3> firstTake = rec->IKR.P.Hips;
  // The animator is put into another state, and a step lets that take hold. Otherwise finding
  // "Walk" after the restart would prove nothing.
  animator->play("Idle", 0, 0.5f);
  step();
  period->setValue(0.01f);
  rec->startAgain();
  EXPECT_EQ(rec->exe, RecordNPlay::iz::record);
  EXPECT_FLOAT_EQ(rec->freq, 0.01f);
  EXPECT_EQ(rec->i, 0);
  EXPECT_EQ(rec->samplesRec, 100);
  EXPECT_EQ(rec->samples, 80);  // narrowed ranges stay narrowed
  EXPECT_EQ(rec->iStart, 4);
  EXPECT_FALSE(rec->curve.points.isSet);
  EXPECT_FALSE(rec->edited.isSet);
  EXPECT_EQ(rec->timex.startT, 0);
  EXPECT_NE(rec->IKR.P.Hips, firstTake);
  // The arrays are already zeroed when startAgain returns, before any step has sampled into them.
  EXPECT_EQ(rec->IKR.P.Hips, engine::Array<Vec3>(100, Vec3(0, 0, 0)));
  EXPECT_EQ(animator->currentState(0).name, "Walk");  // the animation started over
}

// A take stored with the scene: 3 samples, the edited one differing.
class StoredTakeTest : public RecorderFixture {
 protected:
  // Prepares a take that starts in play mode, then runs the first step. rec is set inside the
  // setup because startRecorder has not yet returned when the take is filled. The caller's
  // function runs last, so it can override anything set here.
  void startStored(const std::function<void(RecordNPlay&)>& more) {
    startRecorder([&](RecordNPlay& r) {
      rec = &r;
      fillTake(3);
      r.exe = RecordNPlay::iz::play;
      auto& pair = r.node().scene().createNode("Range").addComponent<curve_editing::sliderMinMax>();
      pair.maxSlider = &r.node().scene().createNode("Max").addComponent<engine::Slider>();
      r.sliderMinMax = &pair;
      more(r);
    });
    step();
  }
  // Gives null for a point that is missing or destroyed. The index k must lie within the slot's
  // array.
  Node* point(BoneSlot s, int k) { return rec->curve.points[s][k].get(); }
};

// No curve point is linked here, so the start-up has to build them. They take the edited pose, not
// the recorded one, and the range slider's maximum follows the 3 samples.
TEST_F(StoredTakeTest, MissingCurvePointsAreRebuiltAtTheEditedPose) {
  startStored([](RecordNPlay&) {});
  EXPECT_FALSE(rec->playSet);
  EXPECT_FLOAT_EQ(rec->sliderMinMax->maxSlider->maxValue(), 3);
  ASSERT_NE(point(BoneSlot::RightFoot, 2), nullptr);
  EXPECT_TRUE(engine::approxEqual(point(BoneSlot::RightFoot, 2)->position(),
                                  editedPosition(BoneSlot::RightFoot, 2)));
  EXPECT_TRUE(
      engine::approxEqual(point(BoneSlot::Head, 1)->rotation(), editedRotation(BoneSlot::Head, 1)));
}

// Runs the same stored take once for each curve that can be played.
class StoredLiveTakeTest : public StoredTakeTest,
                           public ::testing::WithParamInterface<RecordNPlay::pc> {};

TEST_P(StoredLiveTakeTest, LiveCurvePointsAreKeptAndMovedToTheEditedTakeUnlessTheOriginalPlays) {
  Node* stored = nullptr;
  startStored([&](RecordNPlay& r) {
    r.playCurve = GetParam();
    r.playSet = true;
    stored = &r.node().scene().createNode("stored point");
    stored->setPosition({7, 7, 7});
    // A single live point is enough to stop the rebuild, although the others are missing. Its
    // place at (7, 7, 7) shows whether it was moved afterwards.
    r.curve.points.Hips[0] = stored;
  });
  EXPECT_TRUE(rec->playSet);  // no rebuild
  // A rebuild would have put new nodes under this root.
  EXPECT_EQ(rootx->childCount(), 0);
  const Vec3 expected =
      GetParam() == RecordNPlay::pc::edited ? editedPosition(BoneSlot::Hips, 0) : Vec3(7, 7, 7);
  EXPECT_TRUE(engine::approxEqual(stored->position(), expected));
}

INSTANTIATE_TEST_SUITE_P(Takes, StoredLiveTakeTest,
                         ::testing::Values(RecordNPlay::pc::edited, RecordNPlay::pc::original));

}  // namespace
}  // namespace motion_recorder::testing
