// Behaviours for the sample scenes under scenes/; not part of the engine.
#pragma once

#include "engine_interface/animation/curve.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/physics/physics.hpp"

namespace runner {

// Turns its node about the up axis, at a speed that an optional curve scales
// over time.
class Spinner : public engine::Component {
 public:
  float degreesPerSecond = 90;
  engine::Ref<engine::Curve> speedOverTime;

  static void reflect(engine::TypeBuilder<Spinner>& t);
  void update() override;
};

// Greets on start, reports where its target is every few frames, waves at its
// key and says goodbye when destroyed.
class Greeter : public engine::Component {
 public:
  struct Report {
    int everyFrames = 30;
    bool withRotation = false;
    static void reflect(engine::TypeBuilder<Report>& t);
  };

  std::string greeting = "Hello";
  std::string farewell = "Bye ";
  engine::Ref<engine::Node> target;
  engine::KeyCode waveKey = engine::KeyCode::Space;
  Report report;

  static void reflect(engine::TypeBuilder<Greeter>& t);
  void start() override;
  void update() override;
  void onDestroy() override;
  void wave();
};

// Logs the trigger contacts of its node and what widgets bound to it hand it.
class EventReporter : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<EventReporter>& t);
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void say(const std::string& text);
  void sayValue(float value);
};

void registerSampleTypes();

}  // namespace runner
