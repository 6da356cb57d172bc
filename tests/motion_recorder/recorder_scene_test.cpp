/*
 * Runs two stored scenes frame by frame and checks what the recorder leaves behind at chosen
 * frames. In the first, a script drives a whole session, from recording through trimming to
 * stepping in play mode, so later checks depend on the state the earlier frames built up. In the
 * second, a small inline script widens the range of a stored take and picks the sample past its
 * filled part. Both load their scene in the fixture's constructor, before the first step.
 */
#include <gtest/gtest.h>

#include <optional>

#include "curve_editing/register_types.hpp"
#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/register_types.hpp"
#include "support/engine_fixture.hpp"

namespace motion_recorder {
namespace {

using humanoid::BoneSlot;

// The sample scene: a walking character recorded for 2 s at 0.04 s, then the
// script trims the start, presses the play key and steps frames.
class RecorderSceneTest : public engine::testing::EngineFixture {
 protected:
  // The component types are registered before the scene file that uses them is loaded, and rec is
  // looked up last, once scene 0 is the running one.
  RecorderSceneTest() {
    engine::registerBuiltinTypes();
    registerMotionRecorderTypes();
    curve_editing::registerCurveEditingTypes();
    script = engine::InputScript::load(SOURCE_DIR "/scenes/recorder/input.json");
    engine.addScene(engine::loadSceneFile(SOURCE_DIR "/scenes/recorder/recorder.json"));
    engine.loadScene(0);
    rec = scene().find("Hero")->getComponent<RecordNPlay>();
  }
  // Applies the script actions due at the current frame before stepping, so an action takes effect
  // within the step that follows it. A second call continues from the frame reached, and a frame
  // already passed does nothing.
  void runTo(int frame) {
    while (engine.time().frameCount() < frame) {
      script->applyDue(engine);
      step();
    }
  }
  std::string text(const char* label) {
    return scene().find(std::string("UI/") + label)->getComponent<engine::Text>()->text;
  }

  std::optional<engine::InputScript> script;
  RecordNPlay* rec = nullptr;
};

TEST_F(RecorderSceneTest, RecordsTheWalkThenStepsThroughTheEditedTake) {
  runTo(155);
  EXPECT_EQ(rec->exe, RecordNPlay::iz::record);
  EXPECT_EQ(rec->samplesRec, 50);
  EXPECT_EQ(rec->i, 49);
  // Sampling stops at i = 49, so point 49 still lies at the origin. The end is set one before the
  // first such point: 49 - 1 = 48.
  EXPECT_EQ(rec->samples, 48);  // trimmed once the curve points were built
  EXPECT_EQ(scene().find("Curves")->childCount(), 21);
  EXPECT_NE(rec->IKR.P.RightHand[5], rec->IKR.P.RightHand[45]);  // the walk was recorded

  runTo(200);
  EXPECT_EQ(rec->exe, RecordNPlay::iz::play);
  EXPECT_TRUE(rec->editing);
  EXPECT_EQ(rec->iStart, 0);
  // The value is about 0.0792, which over 48 samples is 3.8. The sample shown is 4, where cutting
  // off the fraction would give 3.
  EXPECT_FLOAT_EQ(rec->NTime, -1.0f / 48 + 0.1f);  // five steps up from 0, one down
  EXPECT_EQ(rec->i, 4);
  EXPECT_EQ(text("Sample"), "4");
  EXPECT_EQ(text("Samples"), "48");
  EXPECT_EQ(text("PlayMode"), "Ntime");
  EXPECT_EQ(text("PlayCurve"), "EDIT");
  EXPECT_EQ(text("Period"), "0.04");

  EXPECT_TRUE(rec->IKSolvane.rHand.SolvaneIK->isOn);
  engine::Node& target = *rec->IKSolvane.rHand.Target;
  EXPECT_TRUE(engine::approxEqual(target.position(), rec->edited.P.RightHand[4]));
  EXPECT_TRUE(rec->curve.pointsRoot.RightHand->activeSelf());
  EXPECT_FALSE(rec->curve.pointsRoot.Hips->activeSelf());
  const auto& line = *scene().find("Lines/RightHand")->getComponent<engine::LineRenderer>();
  // The line covers the trimmed range, not the 50 recorded samples. The assertion also guards the
  // read of position 47 below.
  ASSERT_EQ(line.positionCount(), 48);
  EXPECT_EQ(line.positions()[47], rec->edited.P.RightHand[47]);
  EXPECT_TRUE(logs.allLines().empty());
}

// The stored take of the curve editors' scene, its range raised by one sample
// onto the unfilled sample past its end, which the sample slider then picks.
class StoredTakeSceneTest : public engine::testing::EngineFixture {
 protected:
  StoredTakeSceneTest() {
    engine::registerBuiltinTypes();
    registerMotionRecorderTypes();
    curve_editing::registerCurveEditingTypes();
    engine.addScene(engine::loadSceneFile(SOURCE_DIR "/scenes/curve_edit/take.json"));
    engine.loadScene(0);
  }
};

TEST_F(StoredTakeSceneTest, AnUnfilledSampleRaisedIntoTheRangeStaysUnfilledAndIsNotPlayed) {
  engine::InputScript script = engine::InputScript::read(
      R"([{"frame":2,"action":"set","path":"Hero:RecordNPlay.samples","value":50},
          {"frame":3,"action":"set","path":"EditUI/RangeMax:Slider.maxValue","value":50},
          {"frame":4,"action":"slider","path":"EditUI/RangeMax","value":50},
          {"frame":6,"action":"slider","path":"EditUI/Sample","value":49}])",
      "raise.json");
  engine::Node& hero = *scene().find("Hero");
  const auto& rec = *hero.getComponent<RecordNPlay>();
  while (engine.time().frameCount() < 9) {
    script.applyDue(engine);
    step();
  }
  ASSERT_EQ(rec.i, 49);
  EXPECT_EQ(rec.IKR.R.Hips[49], engine::quatZero());
  EXPECT_EQ(rec.edited.R.Hips[49], engine::quatZero());
  // A body position off the origin is the sign that the empty sample was not applied.
  EXPECT_FALSE(engine::isZero(hero.getComponent<engine::Animator>()->bodyPosition()));
}

}  // namespace
}  // namespace motion_recorder
