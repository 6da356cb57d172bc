/*
 * Tests how the Animator plays states, follows transitions and sends clip events. The state tests
 * use the fixture's humanoid, while the transition and event tests build small controllers in
 * code, with short clips and a fixed frame length, so the frame of a change can be worked out by
 * hand. A test sets parameters or calls `play`, steps, then reads the current state, a bone, the
 * recorded calls or the log.
 */
#include "engine_interface/animation/animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/humanoid_fixture.hpp"

namespace engine {
namespace {

using testing::EngineFixture;
using testing::HumanoidFixture;

class AnimatorStatesTest : public HumanoidFixture {};

TEST_F(AnimatorStatesTest, PlayAtTimeIsShownInThatFramesPoseWithLoopsInTheIntegerPart) {
  startHumanoid({});
  setFrameLength(0.02f);
  step(3);
  // 1.75 means one full loop and three quarters of the next. The following step shows that time
  // itself, without adding its own frame to it.
  animator->play("Walk", 0, 1.75f);
  step();
  const AnimatorStateInfo info = animator->currentState(0);
  EXPECT_EQ(info.name, "Walk");
  EXPECT_FLOAT_EQ(info.normalizedTime, 1.75f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
  EXPECT_TRUE(info.loop);
  const Clip& walk = *scene().findAsset<Clip>("Walk");
  for (const ClipTrack& track : walk.tracks) {
    if (track.bone != HumanBone::LeftUpperLeg) continue;
    // The pose uses the fraction 0.75 alone, which is also 0.75 s because the clip is 1 s long.
    const Quat expected = euler(track.rotation.evaluate(0.75f, {0, 0, 0}));
    EXPECT_TRUE(approxEqual(animator->bone(HumanBone::LeftUpperLeg)->localRotation(), expected));
  }
  step();
  // From here time runs again: 0.02 s of a 1 s clip adds 0.02.
  EXPECT_FLOAT_EQ(animator->currentState(0).normalizedTime, 1.77f);
}

TEST_F(AnimatorStatesTest, UnknownStateOrParameterWritesOneWarningAndChangesNothing) {
  startHumanoid({});
  step();
  const float before = animator->currentState(0).normalizedTime;
  animator->play("Jog");
  animator->setBool("Running", true);
  animator->setFloat("Walking", 1);
  // One line for each call, in call order. A name of the wrong type is reported apart from one
  // that does not exist.
  EXPECT_EQ(logs.lines(LogLevel::Warning),
            (std::vector<std::string>{
                "Animator on \"Hero\": no state \"Jog\"",
                "Animator on \"Hero\": no parameter \"Running\"",
                "Animator on \"Hero\": parameter \"Walking\" is a bool, not a float"}));
  // The refused `setFloat` has left the bool as it was.
  EXPECT_TRUE(animator->getBool("Walking"));
  step();
  EXPECT_EQ(animator->currentState(0).name, "Walk");
  EXPECT_GT(animator->currentState(0).normalizedTime, before);
}

TEST_F(AnimatorStatesTest, SpeedZeroHoldsTheTimeButStillPosesTheCharacter) {
  startHumanoid({});
  step(5);
  animator->speed = 0;
  step();
  const float held = animator->currentState(0).normalizedTime;
  Node& arm = *animator->bone(HumanBone::LeftUpperArm);
  const Quat frozen = arm.localRotation();
  // Turns the arm away by hand. If a speed of zero also stopped the posing, the arm would stay
  // there.
  arm.setLocalRotation(euler(0, 0, 80));
  step(3);
  // Compared exactly, because the time must not move at all.
  EXPECT_EQ(animator->currentState(0).normalizedTime, held);
  EXPECT_TRUE(approxEqual(arm.localRotation(), frozen));
}

TEST_F(AnimatorStatesTest, SwitchingOffAndOnStartsOverAtTheEntryState) {
  startHumanoid({});
  animator->setBool("Walking", false);
  step(4);
  // An ASSERT, since the restart below would prove nothing if the character had never left "Walk".
  ASSERT_EQ(animator->currentState(0).name, "Idle");
  animator->setEnabled(false);
  step();
  animator->setEnabled(true);
  // Read with no step in between, so the entry state and time zero are there as soon as the
  // Animator is on again.
  EXPECT_EQ(animator->currentState(0).name, "Walk");
  EXPECT_EQ(animator->currentState(0).normalizedTime, 0.0f);
}

// A controller of three clip-less states for the transition rules.
class TransitionTest : public EngineFixture {
 protected:
  void SetUp() override {
    startScene([this](Scene& s) {
      // This clip has no tracks. It gives B a length of 0.5 s, against which its exit time and
      // start offset are measured.
      Clip& second = s.addAsset<Clip>("Second");
      second.length = 0.5f;
      second.loop = false;
      AnimatorController& c = s.addAsset<AnimatorController>("Machine");
      c.parameters = {{"Go", AnimatorParameterType::Trigger, 0, 0, false},
                      {"Speed", AnimatorParameterType::Float, 0, 0, false}};
      AnimatorLayer layer;
      layer.states = {{"A", {}, 1}, {"B", &second, 1}, {"C", {}, 1}};
      // After the conditions come the exit-time switch, the exit time and the offset at which the
      // target starts, both as fractions of a clip. "*" stands for any state, and B returns to A
      // without a condition once its time reaches 1.
      layer.transitions = {
          {"*", "C", {{"Speed", ConditionMode::Greater, 2}}, false, 1, 0},
          {"A", "B", {{"Go", ConditionMode::If, 0}}, false, 1, 0.5f},
          {"B", "A", {}, true, 1, 0},
      };
      c.layers = {layer};
      animator = &s.createNode("Widget").addComponent<Animator>();
      animator->controller = &c;
    });
    setFrameLength(0.1f);
  }
  std::string state() { return animator->currentState(0).name; }
  Animator* animator = nullptr;
};

TEST_F(TransitionTest, TriggerIsConsumedExitTimeReturnsAndAnyStateTakesOver) {
  EXPECT_EQ(state(), "A");
  animator->setTrigger("Go");
  step();
  EXPECT_EQ(state(), "B");
  // B starts at its offset of 0.5 in the frame of the transition, with no frame time added yet.
  EXPECT_FLOAT_EQ(animator->currentState(0).normalizedTime, 0.5f);
  // Taking the transition has reset the trigger, so it cannot fire again when the machine is back
  // in A.
  EXPECT_FALSE(animator->getBool("Go"));
  step(2);  // 0.25 s of 0.5 s to go: B ends after the second frame
  EXPECT_EQ(state(), "B");
  // A frame adds 0.1 / 0.5 = 0.2. Two frames bring B from 0.5 to 0.9, and this one passes 1 and
  // leaves for A.
  step();
  EXPECT_EQ(state(), "A");
  animator->setFloat("Speed", 3);
  step();
  EXPECT_EQ(state(), "C");
  // `Speed` stays at 3, so the condition still holds in these frames while the machine is already
  // in C.
  step(3);
  EXPECT_EQ(state(), "C");  // no transition from any state into the state itself
}

TEST_F(TransitionTest, BrokenNamesAreReportedWithTheirPlaceAndLeftOut) {
  AnimatorController& c = *scene().findAsset<AnimatorController>("Machine");
  // Three different faults: a missing target state, a missing parameter, and a mode for bools and
  // triggers used on a float.
  c.layers[0].transitions = {{"A", "Z", {}, false, 1, 0},
                             {"A", "B", {{"Gone", ConditionMode::If, 0}}, false, 1, 0},
                             {"A", "B", {{"Speed", ConditionMode::If, 0}}, false, 1, 0}};
  // This Animator starts with the changed controller. Three frames run, yet each fault is logged
  // once.
  Animator& fresh = scene().createNode("Other").addComponent<Animator>();
  fresh.controller = &c;
  step(3);
  EXPECT_EQ(fresh.currentState(0).name, "A");
  EXPECT_EQ(logs.lines(LogLevel::Error),
            (std::vector<std::string>{
                "Controller \"Machine\" layers/0/transitions/0/to: no state \"Z\"",
                "Controller \"Machine\" layers/0/transitions/1/conditions/0: no parameter \"Gone\"",
                "Controller \"Machine\" layers/0/transitions/2/conditions/0: the mode does not fit "
                "the float \"Speed\""}));
}

// Records the event calls it receives.
class EventListener : public Component {
 public:
  // Shared by all listeners, because the scene creates the component and the test has no
  // constructor argument to pass. It must point to a live vector before an event arrives.
  static std::vector<std::string>* calls;
  static void reflect(TypeBuilder<EventListener>& t) {
    // Events go by these strings, so "step" reaches `onStep` although the C++ name differs.
    t.method("step", &EventListener::onStep).method("say", &EventListener::say);
  }
  void onStep(int foot) { calls->push_back("step " + std::to_string(foot)); }
  void say(const std::string& text) { calls->push_back("say " + text); }
};
std::vector<std::string>* EventListener::calls = nullptr;

class AnimationEventTest : public EngineFixture {
 protected:
  // The constructor runs before `SetUp`, so the pointer is in place before the scene starts.
  AnimationEventTest() { EventListener::calls = &calls; }
  // The vector goes away with the fixture, so the static pointer must not outlive it.
  ~AnimationEventTest() override { EventListener::calls = nullptr; }
  void SetUp() override {
    startScene([this](Scene& s) {
      Clip& clip = s.addAsset<Clip>("Steps");
      // The entries are out of time order, so the expected order cannot come from the list. The
      // fourth value reaches "step" as its number and the last one reaches "say" as its text.
      clip.events = {{0.75f, "step", 0, 2, ""},
                     {0.25f, "step", 0, 1, ""},
                     {0, "say", 0, 0, "go"},
                     {0.5f, "nobody", 0, 0, ""}};
      AnimatorController& c = s.addAsset<AnimatorController>("Stepper");
      AnimatorLayer layer;
      layer.states = {{"Steps", &clip, 1}};
      c.layers = {layer};
      Node& n = s.createNode("Walker");
      animator = &n.addComponent<Animator>();
      animator->controller = &c;
      n.addComponent<EventListener>();
    });
    setFrameLength(0.1f);
  }
  std::vector<std::string> calls;
  Animator* animator = nullptr;
};

TEST_F(AnimationEventTest, EventsFireOncePerCrossingInTimeOrderAcrossTheLoopAndNotAtSpeedZero) {
  step(13);  // 0 to 1.3 s: one loop and a bit
  EXPECT_EQ(calls, (std::vector<std::string>{"say go", "step 1", "step 2", "say go", "step 1"}));
  // "nobody" lies at 0.5 s and would come round again at 1.5 s. The run ends at 1.3 s, so there is
  // one warning.
  EXPECT_EQ(
      logs.lines(LogLevel::Warning),
      (std::vector<std::string>(1, "Animation event \"nobody\" on \"Walker\" has no receiver")));
  calls.clear();
  animator->speed = 0;
  // Time stands still for these frames, so no event time is crossed and nothing is repeated.
  step(10);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine
