// A test fixture that runs an engine with one scene built in code.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine_interface/core/engine.hpp"

namespace engine::testing {

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() : logs(engine.log()) {}

  // Loads a scene named "Test" built by `build` (empty when none) and wakes it.
  Scene& startScene(std::function<void(Scene&)> build = {}) {
    engine.addScene({"Test", std::move(build)});
    engine.loadScene(engine.sceneCount() - 1);
    return engine.activeScene();
  }
  Scene& scene() { return engine.activeScene(); }

  void step(int frames = 1) { engine.run(frames); }
  void setFrameLength(float seconds) { engine.time().setDefaultFrameLength(seconds); }

  Engine engine;
  LogCapture logs;
};

}  // namespace engine::testing
