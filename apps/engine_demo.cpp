// A short run of the engine core: a node spins, a delayed call fires in scaled
// time and a routine steps across two frames.
#include <cstdio>

#include "engine_interface/core/engine.hpp"

namespace {

// Shows the three ways a component does timed work: update() turns the node by a share of
// degreesPerSecond each frame, invoke() delays report(), and slowDown() pauses itself between
// frames.
class Spinner : public engine::Component {
 public:
  float degreesPerSecond = 90;
  static void reflect(engine::TypeBuilder<Spinner>& t) {
    t.field("degreesPerSecond", &Spinner::degreesPerSecond).method("report", &Spinner::report);
  }
  void start() override {
    log().info("Spinner started at " + engine::formatFloat(time().time()));
    // invoke() finds the method by the name registered in reflect(), so the two strings must
    // match.
    invoke("report", 0.5f);
    startRoutine(slowDown());
  }
  void update() override {
    node().rotate(engine::Vec3(0, degreesPerSecond * time().deltaTime(), 0));
  }
  void report() {
    log().info("Half a second in: clock " + engine::formatFloat(time().time()) + ", yaw " +
               engine::formatFloat(node().localEulerAngles().y));
  }
  engine::Routine slowDown() {
    // The delay of report() runs on the scaled clock, so at half speed its 0.5 s take about 1 s of
    // frame time.
    time().setTimeScale(0.5f);
    log().info("Time scale 0.5");
    co_await engine::nextFrame();
    log().info("Routine resumed at frame " + engine::formatInt(time().frameCount()));
  }
};

}  // namespace

int main() {
  engine::Engine e;
  // Added before the scene loads, so that what start() logs has somewhere to go.
  e.log().addSink(engine::Log::standardOutput());
  e.addScene({"Demo", [](engine::Scene& s) { s.createNode("Spinner").addComponent<Spinner>(); }});
  e.loadScene(0);
  e.run(90);
  std::printf("Ran %d frames, clock %s\n", e.time().frameCount(),
              engine::formatFloat(e.time().time()).c_str());
  return 0;
}
