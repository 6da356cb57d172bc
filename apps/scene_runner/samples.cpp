/*
 * Turns nodes and writes log lines for the sample scenes. The reflect functions tie text names to
 * the fields, and also to the wave, say and sayValue methods. The frame callbacks keep no counters
 * of their own: each call works from the engine's clock, frame count and input, so the order in
 * which these components run does not change their results.
 */
#include "apps/scene_runner/samples.hpp"

#include "apps/scene_runner/pose_sample.hpp"
#include "apps/scene_runner/walk_sample.hpp"

namespace runner {

void Spinner::reflect(engine::TypeBuilder<Spinner>& t) {
  t.field("degreesPerSecond", &Spinner::degreesPerSecond)
      .field("speedOverTime", &Spinner::speedOverTime);
}

void Spinner::update() {
  const float scale = speedOverTime ? speedOverTime->evaluate(time().time()) : 1.0f;
  // Scaling by the frame's length makes the turn independent of frame rate: 90 degrees per second
  // at scale 1 over a 0.02 s frame gives 1.8 degrees.
  node().rotate(engine::Vec3(0, degreesPerSecond * scale * time().deltaTime(), 0));
}

void Greeter::Report::reflect(engine::TypeBuilder<Report>& t) {
  t.field("everyFrames", &Report::everyFrames).field("withRotation", &Report::withRotation);
}

void Greeter::reflect(engine::TypeBuilder<Greeter>& t) {
  t.field("greeting", &Greeter::greeting)
      .field("farewell", &Greeter::farewell)
      .field("target", &Greeter::target)
      .field("waveKey", &Greeter::waveKey)
      .field("report", &Greeter::report)
      .method("wave", &Greeter::wave);
}

void Greeter::start() { log().info(greeting + ", " + target->name() + "!"); }

void Greeter::update() {
  if (input().getKeyDown(waveKey)) wave();
  const int frame = time().frameCount();
  // The test for zero or less comes first because a remainder by zero is undefined; such a value
  // turns reports off. With 30, frames 30, 60 and 90 report. Waving is handled above, so it works
  // on every frame.
  if (report.everyFrames <= 0 || frame % report.everyFrames != 0) return;
  std::string line = "Frame " + engine::formatInt(frame) + ": " + target->name() + " at " +
                     engine::formatVec3(target->position());
  if (report.withRotation)
    line += ", turned " + engine::formatFloat(target->eulerAngles().y) + " degrees";
  log().info(line);
}

void Greeter::onDestroy() { log().info(farewell); }

void Greeter::wave() { log().info("*waves at " + target->name() + "*"); }

void EventReporter::reflect(engine::TypeBuilder<EventReporter>& t) {
  t.method("say", &EventReporter::say).method("sayValue", &EventReporter::sayValue);
}

void EventReporter::onTriggerEnter(engine::Collider& other) {
  log().info(node().name() + " enters " + other.node().name() + ", tagged " + other.node().tag());
}

void EventReporter::onTriggerExit(engine::Collider& other) {
  log().info(node().name() + " leaves " + other.node().name() + ", tagged " + other.node().tag());
}

void EventReporter::say(const std::string& text) { log().info(text); }

void EventReporter::sayValue(float value) { log().info("Value " + engine::formatFloat(value)); }

void registerSampleTypes() {
  engine::typeOf<Spinner>();
  engine::typeOf<Greeter>();
  engine::typeOf<EventReporter>();
  engine::typeOf<WalkReporter>();
  engine::typeOf<PoseReporter>();
}

}  // namespace runner
