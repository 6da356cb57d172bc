/*
 * Exercises the control loop of RecordNPlay from recording through the timed build of curve points
 * to playback. Tests start a recorder with status labels and a slider, then step the engine, press
 * keys or set fields directly to reach the phase they need. Results are read from the recorder's
 * public state, the label texts, the limb solvers and the log. The order matters: the curve points
 * exist only after the timed build, so tests that use them run until then first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine_interface/ui/widgets.hpp"
#include "recorder_fixture.hpp"

namespace motion_recorder::testing {
namespace {

using engine::KeyCode;
using Mode = RecordNPlay::pm;
using Take = RecordNPlay::pc;

// The recorder with its six status labels and a normalized-time slider
// counted in percent; a short recording (0.2 s, 10 samples) by default.
class ControlLoopTest : public RecorderFixture {
 protected:
  // The optional callback runs last, so a test can override the defaults set here, such as
  // animTime.
  RecordNPlay& start(const std::function<void(RecordNPlay&)>& more = {}) {
    return startRecorder([&](RecordNPlay& r) {
      engine::Scene& s = r.node().scene();
      // The labels are reached through pointers to members, so one loop can create and attach all
      // six.
      for (auto label :
           {&DSP::timeNow, &DSP::freq, &DSP::i, &DSP::samples, &DSP::playmode, &DSP::playcurve})
        r.display.*label = &s.createNode("label").addComponent<engine::Text>();
      slider = &s.createNode("NTime").addComponent<engine::Slider>();
      slider->setMaxValue(100);
      r.sliderNTime = slider;
      r.animTime = 0.2f;
      if (more) more(r);
    });
  }
  // The key is down for exactly one step and is released afterwards, so pressing it again counts
  // as a new press.
  void press(KeyCode key) {
    engine.input().pressKey(key);
    step();
    engine.input().releaseKey(key);
  }
  std::string label(engine::Ref<engine::Text> DSP::*which) { return (rec->display.*which)->text; }
  // Runs until the frame that builds the curve points.
  void runUntilBuilt() {
    while (!rec->curve.points.isSet) step();
  }

  // Set by start(); null before that. The scene owns the slider.
  engine::Slider* slider = nullptr;
};

TEST_F(ControlLoopTest, FrameStepMovesTheSliderOneSampleFromItsWholePercent) {
  struct Case {
    float slider;
    int iStart, samples, direction;
    float NTime, sliderAfter;
  };
  // The slider is first rounded to a whole percent, with halves going to the even number: 10.5
  // becomes 10 and 11.5 becomes 12. One sample of a 250-sample range is then 100 / 250 = 0.4
  // percent, giving 10.4 and 12.4. In the range from 100 to 200 it is one percent, so 50 becomes
  // 51.
  const Case cases[] = {
      {10, 0, 250, +1, 0.104f, 10.4f},    {10.4f, 0, 250, +1, 0.104f, 10.4f},
      {10.5f, 0, 250, +1, 0.104f, 10.4f}, {11.5f, 0, 250, +1, 0.124f, 12.4f},
      {10, 0, 250, -1, 0.096f, 9.6f},     {50, 100, 200, +1, 0.51f, 51},
  };
  start();
  step();
  // Step requests are served in the play phase only, so the test enters it directly instead of
  // waiting for the recording to end.
  rec->exe = RecordNPlay::iz::play;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.slider << " " << c.direction);
    // Both counts are set together because samples above samplesRec would be cut back at the start
    // of the update.
    rec->samplesRec = rec->samples = c.samples;
    rec->iStart = c.iStart;
    // One past the start leaves room for a step in either direction.
    rec->i = c.iStart + 1;
    slider->setValue(c.slider);
    if (c.direction > 0)
      rec->frameUp();
    else
      rec->frameDwn();
    // Calling update() directly serves the request without running an engine frame.
    rec->update();
    EXPECT_FLOAT_EQ(rec->NTime, c.NTime);
    EXPECT_FLOAT_EQ(slider->value(), c.sliderAfter);
    EXPECT_FALSE(rec->ins.frameUp || rec->ins.frameDwn);
  }
}

TEST_F(ControlLoopTest, FrameStepRequestsWaitForThePlayPhaseAndNeedRoomAndASlider) {
  start([](RecordNPlay& r) { r.doDebug = true; });
  step();
  rec->samplesRec = rec->samples = 20;
  rec->frameUp();
  rec->update();
  EXPECT_TRUE(rec->ins.frameUp);  // record phase: waits
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"frame +"});

  rec->exe = RecordNPlay::iz::play;
  struct Case {
    const char* name;
    bool up;
    int i, iStart, samples;
    bool withSlider;
    bool logsSlider;
  };
  // Row by row: i has reached samples, i is at iStart, there is no slider, and the range from 7 to
  // 7 has no length to take a step from. The last one still logs the slider because i = 3 is below
  // samples = 7.
  const Case cases[] = {{"up at the end", true, 20, 0, 20, true, false},
                        {"down at the start", false, 5, 5, 20, true, false},
                        {"no slider", true, 3, 0, 20, false, false},
                        {"empty range", true, 3, 7, 7, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    logs.clear();
    rec->i = c.i;
    rec->iStart = c.iStart;
    rec->samples = c.samples;
    rec->NTime = 0.5f;
    rec->sliderNTime = c.withSlider ? slider : nullptr;
    (c.up ? rec->ins.frameUp : rec->ins.frameDwn) = true;
    rec->update();
    // A request that cannot be carried out is dropped, not kept for a later frame.
    EXPECT_FALSE(rec->ins.frameUp || rec->ins.frameDwn);
    EXPECT_FLOAT_EQ(rec->NTime, 0.5f);
    EXPECT_EQ(logs.lines().size(), c.logsSlider ? 1u : 0u);
  }
  logs.clear();
  rec->sliderNTime = slider;
  slider->setValue(10);
  rec->iStart = 0;
  rec->i = 3;
  rec->ins.frameUp = true;
  rec->update();
  // samples is still 7 from the last row, so i = 3 has room and the step goes through. The logged
  // 10 is the slider's value before it.
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"++ slider 10"});
}

TEST_F(ControlLoopTest,
       FirstPlayPressHandsTheLimbsToTheirSolversAndPlaysTheEditedTakeByNormalizedTime) {
  start([](RecordNPlay& r) { r.doDebug = true; });
  runUntilBuilt();
  step();
  // A start other than 0 shows that playback begins at iStart and not at the first sample.
  rec->iStart = 2;
  logs.clear();
  press(rec->play);
  EXPECT_EQ(rec->exe, RecordNPlay::iz::play);
  EXPECT_FALSE(rec->doPlay);
  EXPECT_TRUE(rec->IKSolvane.use);
  // Limb indexes follow one order in these tests: right hand, left hand, right foot, left foot.
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(limb(k).use);
    EXPECT_TRUE(limb(k).SolvaneIK->isOn);
  }
  EXPECT_EQ(rec->playCurve, Take::edited);
  EXPECT_EQ(rec->playMeth, Mode::ntime);
  EXPECT_EQ(rec->i, 2);
  EXPECT_TRUE(rec->editing);
  EXPECT_FLOAT_EQ(rec->timex.startT, clock());
  EXPECT_FLOAT_EQ(rec->timex.startT0, clock());
  EXPECT_EQ(label(&DSP::playmode), "Ntime");
  EXPECT_EQ(label(&DSP::playcurve), "EDIT");
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"ik Solvane first"});
  // The late update then aims the right hand's target at the edited sample 2.
  expectNear(limb(0).Target->position(), rec->edited.P.RightHand[2]);

  step(3);
  // Moved away from the start so that the second press has something to reset.
  rec->i = 5;
  logs.clear();
  press(rec->play);  // restarts from iStart; the set-up is not repeated
  EXPECT_EQ(rec->i, 2);
  // The set-up logs a line when it runs, so an empty log proves that it did not run again.
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(ControlLoopTest, FirstPoseTakesRecordedSampleOneForLimbsInUse) {
  start();
  step();
  fillTake(4);
  // Set to 3 to show that the first pose comes from sample 1, wherever the range starts.
  rec->iStart = 3;
  rec->IKSolvane.lFoot.use = true;
  rec->setSolvaneIKFirstPose();
  Limb& foot = limb(3);
  expectNear(foot.Target->position(), recordedPosition(BoneSlot::LeftFoot, 1));
  EXPECT_TRUE(
      engine::approxEqual(foot.Target->rotation(), recordedRotation(BoneSlot::LeftFoot, 1)));
  expectNear(foot.Hint->position(), recordedPosition(BoneSlot::LeftLowerLeg, 1));
  expectNear(limb(0).Target->position(), {0, 0, 0});  // not in use

  fillTake(1);  // no sample 1: the targets stay
  rec->setSolvaneIKFirstPose();
  expectNear(foot.Target->position(), recordedPosition(BoneSlot::LeftFoot, 1));
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(ControlLoopTest, SelectorsCycleTheirCountersAndWriteTheLabels) {
  start();
  step();
  // The first press already selects ntime, and two modes alternate from there.
  const std::pair<Mode, const char*> modes[] = {
      {Mode::ntime, "Ntime"}, {Mode::time, " time"}, {Mode::ntime, "Ntime"}};
  for (const auto& [mode, text] : modes) {
    press(rec->keys.selectPlayMode);
    EXPECT_EQ(rec->playMeth, mode);
    EXPECT_EQ(label(&DSP::playmode), text);
  }
  const std::pair<Take, const char*> takes[] = {{Take::edited, "EDIT"}, {Take::original, "ORIG"}};
  for (const auto& [take, text] : takes) {
    press(rec->keys.selectPlayCurve);
    EXPECT_EQ(rec->playCurve, take);
    EXPECT_EQ(label(&DSP::playcurve), text);
  }
  rec->playMeth = Mode::point;  // reached only by setting the mode itself
  // The count stays at 5 and the mode is left alone, but the label is still rewritten from the
  // current mode.
  rec->keys.pmSelected = 5;     // a stored count past the cycle stays and selects nothing
  rec->switchPlayMode();
  EXPECT_EQ(rec->keys.pmSelected, 5);
  EXPECT_EQ(rec->playMeth, Mode::point);
  EXPECT_EQ(label(&DSP::playmode), "point");
  // 2 is the end of the cycle, so the count wraps to 0, which selects time.
  rec->keys.pmSelected = 2;
  rec->switchPlayMode();
  EXPECT_EQ(rec->keys.pmSelected, 0);
  EXPECT_EQ(rec->playMeth, Mode::time);
  rec->keys.pmSelected = -3;  // a stored negative count steps up and selects nothing
  rec->switchPlayMode();
  EXPECT_EQ(rec->keys.pmSelected, -2);
  EXPECT_EQ(rec->playMeth, Mode::time);
}

TEST_F(ControlLoopTest, ArrowKeysStepThePointWithinTheRange) {
  struct Case {
    int i;
    bool up, down;
    int expected;
  };
  // The range is 2 to 10, both ends included. With both keys down, up is handled before down: from
  // 2 the point goes to 3 and back to 2, while from 10 up is refused and down gives 9.
  const Case cases[] = {{8, true, false, 9}, {9, true, false, 10}, {10, true, false, 10},
                        {2, false, true, 2}, {3, false, true, 2},  {2, true, true, 2},
                        {10, true, true, 9}};
  start();
  step();
  rec->exe = RecordNPlay::iz::play;
  // In point mode the sample changes by key only, so time does not disturb the expected index.
  rec->playMeth = Mode::point;
  rec->playCurve = Take::original;
  rec->iStart = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.i << c.up << c.down);
    rec->i = c.i;
    if (c.up) engine.input().pressKey(KeyCode::UpArrow);
    if (c.down) engine.input().pressKey(KeyCode::DownArrow);
    step();
    engine.input().releaseKey(KeyCode::UpArrow);
    engine.input().releaseKey(KeyCode::DownArrow);
    EXPECT_EQ(rec->i, c.expected);
  }
}

TEST_F(ControlLoopTest, StatusLabelsShowClockPeriodSampleAndRange) {
  // 0.125 and its multiples are exact in binary, which makes the rounded label texts predictable:
  // the tie 0.125 prints as 0.12 and the tie 0.375 as 0.38, each going to the even digit.
  setFrameLength(0.125f);
  start([](RecordNPlay& r) { r.animTime = 5; });
  step();
  EXPECT_EQ(label(&DSP::timeNow), "0.12");
  EXPECT_EQ(label(&DSP::freq), "0.02");
  // 5 s at one sample per 0.02 s make 250 samples.
  EXPECT_EQ(label(&DSP::samples), "250");
  step(2);
  EXPECT_EQ(label(&DSP::timeNow), "0.38");
  EXPECT_EQ(label(&DSP::i), "2");
}

TEST_F(ControlLoopTest, SamplesAboveTheTakeAreBroughtBackFirstThing) {
  start();
  step();
  // 15 samples against 10 recorded ones. The label also reads 10, so the cut happens before the
  // labels are written.
  rec->samples = rec->samplesRec + 5;
  step();
  EXPECT_EQ(rec->samples, rec->samplesRec);
  EXPECT_EQ(label(&DSP::samples), "10");
}

TEST_F(ControlLoopTest, TheTimedBuildMakesCurvePointsEditedArraysAndRecordedTipsOnce) {
  start();
  while (!rec->curve.points.isSet) {
    // No point may appear before the build; the ASSERT also ends the loop if one does.
    ASSERT_EQ(rootx->childCount(), 0);
    step();
  }
  // Together these two checks pin the build to the first frame whose clock has passed 0.7 s.
  EXPECT_GT(clock(), 0.7f);
  EXPECT_LE(clock() - 1.0f / 60, 0.7f);
  EXPECT_TRUE(rec->edited.isSet);
  EXPECT_EQ(rootx->childCount(), 21);
  EXPECT_EQ(rec->edited.P.Hips, engine::Array<Vec3>(10, Vec3(0, 0, 0)));
  const Node& point = *rec->curve.points.Hips[0];
  // A recorded tip lies 0.3 along the forward direction of its curve point.
  expectNear(rec->IKR.P2.Hips[0], rec->IKR.P.Hips[0] + point.forward() * 0.3f);
  EXPECT_EQ(rec->IKR.P2.Hips[9], Vec3(0, 0, 0));  // the range's last sample at the build has none
  step();
  EXPECT_EQ(rootx->childCount(), 21);

  press(rec->rebuildCurves);  // a further set; the flags stay
  // The old points are kept, so the 21 new ones bring the count to 42.
  EXPECT_EQ(rootx->childCount(), 42);
  EXPECT_TRUE(rec->curve.points.isSet);
}

TEST_F(ControlLoopTest, WithTheMasterSwitchOffLimbSolversRunOnlyUntilTheCurvePointsExist) {
  start([](RecordNPlay& r) { r.IKSolvane.lHand.use = true; });
  step();
  // Switched off by hand; the next frame has to turn it on again, since the left hand is in use.
  limb(1).SolvaneIK->isOn = false;
  step();
  EXPECT_TRUE(limb(1).SolvaneIK->isOn);  // switched on every frame
  EXPECT_FALSE(limb(0).SolvaneIK->isOn);
  runUntilBuilt();
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_FALSE(limb(k).SolvaneIK->isOn);
    // The build also clears the use flags, so the left hand has to be chosen again before its
    // solver can run.
    EXPECT_FALSE(limb(k).use);
  }
  // With the master switch on, a limb's own flag decides once more: the right foot runs and the
  // left hand stays off.
  rec->IKSolvane.use = true;
  rec->IKSolvane.rFoot.use = true;
  step();
  EXPECT_TRUE(limb(2).SolvaneIK->isOn);
  EXPECT_FALSE(limb(1).SolvaneIK->isOn);
}

TEST_F(ControlLoopTest, KeysToggleEditingAndTheDisplaySwitchesAndServeOneShotRequests) {
  start([](RecordNPlay& r) { r.curve.show.bodyPart.rLeg = true; });
  runUntilBuilt();
  struct Toggle {
    KeyCode key;
    bool* flag;
  };
  const Toggle toggles[] = {{rec->doEdit, &rec->editing},
                            {rec->curve.doShowOriginal, &rec->curve.showOriginal},
                            {rec->curve.doShowRotation, &rec->curve.showRotation}};
  for (const Toggle& t : toggles) {
    // Two presses bring each flag back to off, so the toggles leave nothing behind for the checks
    // below.
    press(t.key);
    EXPECT_TRUE(*t.flag);
    press(t.key);
    EXPECT_FALSE(*t.flag);
  }
  // Set by hand to show that applying a body part replaces the whole selection: the right leg's
  // parts come on and the head goes off.
  rec->curve.show.Head = true;
  press(rec->curve.show.bodyPart.setIt);
  EXPECT_FALSE(rec->curve.show.bodyPart.doSet);
  EXPECT_TRUE(rec->curve.show.RightLowerLeg && rec->curve.show.RightFoot);
  EXPECT_FALSE(rec->curve.show.Head);

  rec->curve.points.RightFoot[0]->setPosition({4, 4, 4});
  press(rec->curve.doShowEditedP);
  // The request is served and cleared within the same frame, so its effect shows only in the
  // point's material.
  EXPECT_FALSE(rec->curve.showEditedP);
  EXPECT_EQ(rec->curve.points.RightFoot[0]->getComponent<engine::MeshRenderer>()->material(),
            editedP);
}

}  // namespace
}  // namespace motion_recorder::testing
