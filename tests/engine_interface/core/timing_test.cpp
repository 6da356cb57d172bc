// Delayed calls, routines and the scaled clock.
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// Records which method ran and in which frame. Methods are registered by name in reflect, because
// invoke finds them through that name.
class Caller : public Component {
 public:
  static void reflect(TypeBuilder<Caller>& t) {
    t.method("a", &Caller::a).method("b", &Caller::b).method("again", &Caller::again);
  }
  std::vector<std::string> calls;
  std::vector<int> frames;
  void a() { note("a"); }
  void b() { note("b"); }
  // Requests another call while delayed calls are being served, which shows whether the new one
  // runs in the same frame.
  void again() {
    note("again");
    invoke("a", 0.0f);
  }
  // calls and frames grow together, so equal indexes describe the same call.
  void note(const std::string& what) {
    calls.push_back(what);
    frames.push_back(time().frameCount());
  }
  // The code before the first co_await runs when the routine is started; what follows an await
  // runs in a later frame.
  Routine twoSteps() {
    note("step 1");
    co_await nextFrame();
    note("step 2");
    co_await nextFrame();
    note("step 3");
  }
  Routine faultyStep() {
    co_await nextFrame();
    raiseFault("broken step");
  }
};

class TimingTest : public testing::EngineFixture {
 protected:
  // Starts the scene on first use, so a test can set the frame length or time scale before or
  // after it. Later calls return the component that is already there.
  Caller& caller() {
    if (!caller_) {
      startScene([this](Scene& s) { caller_ = &s.createNode("Caller").addComponent<Caller>(); });
    }
    return *caller_;
  }
  Caller* caller_ = nullptr;
};

TEST_F(TimingTest, DelayedCallFiresInTheFirstFrameWhoseClockReachesItsDueTime) {
  setFrameLength(0.1f);
  caller().invoke("a", 0.3f);  // requested at clock 0, due at 0.3
  step(2);
  EXPECT_TRUE(caller().calls.empty());
  step();
  // At 0.1 s a frame the clock reads 0.1, 0.2 and 0.3, so the call due at 0.3 runs in frame 3. The
  // five further frames show that it runs once.
  EXPECT_EQ(caller().frames, (std::vector<int>{3}));
  step(5);
  EXPECT_EQ(caller().calls.size(), 1u);
}

TEST_F(TimingTest, DuplicatesAllFireInDueThenRequestOrder) {
  setFrameLength(0.1f);
  caller().invoke("b", 0.2f);
  caller().invoke("a", 0.1f);
  caller().invoke("b", 0.2f);
  caller().invoke("a", 0.2f);
  step(3);
  // "a" is due first, at 0.1. The three calls due at 0.2 keep the order of their requests: b, b,
  // a.
  EXPECT_EQ(caller().calls, (std::vector<std::string>{"a", "b", "b", "a"}));
}

TEST_F(TimingTest, DelaysRunInScaledTime) {
  setFrameLength(0.1f);
  engine.time().setTimeScale(0.5f);
  caller().invoke("a", 0.5f);  // 0.05 s of scaled time per frame
  step(9);
  EXPECT_TRUE(caller().calls.empty());
  step();
  // Ten frames of 0.1 * 0.5 = 0.05 s bring the scaled clock to the delay of 0.5 s.
  EXPECT_EQ(caller().frames, (std::vector<int>{10}));
}

TEST_F(TimingTest, ZeroTimeScaleFreezesClockAndDelays) {
  caller().invoke("a", 0.01f);
  engine.time().setTimeScale(0);
  step(10);
  EXPECT_FLOAT_EQ(engine.time().time(), 0);
  EXPECT_TRUE(caller().calls.empty());
}

TEST_F(TimingTest, DelayedCallsSurviveTheSwitchAndDeactivation) {
  caller().invoke("a", 0.0f);
  EXPECT_TRUE(caller().isInvoking("a"));
  caller().setEnabled(false);
  caller().node().setActive(false);
  step();
  // Neither disabling the component nor deactivating its node cancels a pending call.
  EXPECT_EQ(caller().calls, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(caller().isInvoking());
}

TEST_F(TimingTest, ReloadBeforeDueDropsTheCall) {
  Ref<Caller> old = &caller();
  caller().invoke("a", 1.0f);
  engine.loadScene(0);
  step(100);
  EXPECT_FALSE(old.present());
  // The reload builds a new Caller, so the call must be missing from this one as well, not just
  // lost with the old one.
  Caller* fresh = scene().find("Caller")->getComponent<Caller>();
  EXPECT_TRUE(fresh->calls.empty());
}

TEST_F(TimingTest, CallsRequestedWhileServingCallsWaitForTheNextFrame) {
  caller().invoke("again", 0.0f);
  step();
  EXPECT_EQ(caller().calls, (std::vector<std::string>{"again"}));
  step();
  // "again" ran in frame 1 and asked for "a" with no delay, yet "a" waited for frame 2. Otherwise
  // a method that keeps invoking itself with no delay would never let the frame end.
  EXPECT_EQ(caller().frames, (std::vector<int>{1, 2}));
}

TEST_F(TimingTest, UnknownMethodWarns) {
  caller().invoke("missing", 0);
  step();
  EXPECT_EQ(logs.lines(LogLevel::Warning),
            (std::vector<std::string>{"Delayed call: Caller has no public method 'missing'"}));
}

TEST_F(TimingTest, RoutineRunsFirstStepAtOnceAndOneStepPerFrame) {
  caller().startRoutine(caller().twoSteps());
  EXPECT_EQ(caller().calls, (std::vector<std::string>{"step 1"}));
  step();
  step();
  step();
  EXPECT_EQ(caller().calls, (std::vector<std::string>{"step 1", "step 2", "step 3"}));
  // Frame 0 means that the first step ran inside startRoutine, before any frame. The third step()
  // finds the routine finished.
  EXPECT_EQ(caller().frames, (std::vector<int>{0, 1, 2}));
}

TEST_F(TimingTest, RoutineEndsWithItsHost) {
  caller().startRoutine(caller().twoSteps());
  engine.destroy(caller());
  step(3);
  EXPECT_TRUE(logs.allLines().empty());
}

TEST_F(TimingTest, FaultInRoutineStepIsLoggedAndEndsTheRoutine) {
  caller().startRoutine(caller().faultyStep());
  step(3);
  // One line after three frames: the routine is not resumed after its fault.
  EXPECT_EQ(logs.lines(LogLevel::Error),
            (std::vector<std::string>{"Fault in Caller.routine on \"Caller\": broken step"}));
}

TEST_F(TimingTest, FrameRateCapSetsTheFrameLength) {
  caller();
  engine.time().setTargetFrameRate(30);
  engine.time().setTimeScale(2);
  step(3);
  // Three frames of 1/30 s at scale 2 add up to 3 * 2 / 30 = 0.2 s.
  EXPECT_NEAR(engine.time().clock(), 0.2, 1e-6);
  EXPECT_NEAR(engine.time().deltaTime(), 2.0f / 30.0f, 1e-7);
}

// Counts physics steps; the fixed step is 0.02 s of scaled time.
class Stepper : public Component {
 public:
  static void reflect(TypeBuilder<Stepper>&) {}
  int steps = 0;
  float seenDelta = 0;
  // During a physics step deltaTime is the fixed step, not the length of the frame, which is why
  // it is recorded here.
  void fixedUpdate() override {
    ++steps;
    seenDelta = time().deltaTime();
  }
};

TEST_F(TimingTest, PhysicsStepsFollowScaledTimeThroughTheAccumulator) {
  Stepper* s = nullptr;
  startScene([&](Scene& sc) { s = &sc.createNode("s").addComponent<Stepper>(); });
  engine.time().setTargetFrameRate(30);  // 1/30 s per frame
  engine.time().setTimeScale(2);         // 0.0667 s scaled: three steps and a remainder
  step(3);
  // Three frames give 0.2 s of scaled time, which is 10 steps of 0.02 s. Dropping each frame's
  // remainder would give 3 * 3 = 9.
  EXPECT_EQ(s->steps, 10);
  EXPECT_FLOAT_EQ(s->seenDelta, 0.02f);
}

TEST_F(TimingTest, AFrameRunsAtMostAThousandPhysicsStepsAndDropsTheRest) {
  Stepper* s = nullptr;
  startScene([&](Scene& sc) { s = &sc.createNode("s").addComponent<Stepper>(); });
  engine.time().setTimeScale(1e38f);
  step(2);
  // The limit of 1000 steps applies to a frame, so two frames give 2000. Without it the huge time
  // scale would keep the first frame stepping practically for ever.
  EXPECT_EQ(s->steps, 2000);
  engine.time().setTimeScale(1);
  engine.time().setTargetFrameRate(50);  // one 0.02 s step per frame: no backlog was kept
  step();
  EXPECT_EQ(s->steps, 2001);
}

}  // namespace
}  // namespace engine
