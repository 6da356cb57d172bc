// Comparisons and small scene pieces shared by the live IK tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/curve.hpp"
#include "engine_interface/animation/humanoid_clips.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "engine_interface/core/log.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/scene.hpp"
#include "support/engine_fixture.hpp"
#include "support/vector_expect.hpp"

namespace live_ik::testing {

using engine::testing::expectNear;

inline void expectSameRotation(engine::Quat actual, engine::Quat expected) {
  EXPECT_TRUE(engine::approxEqual(actual, expected))
      << engine::formatVec3(engine::eulerAngles(actual)) << " vs "
      << engine::formatVec3(engine::eulerAngles(expected));
}

// Whether a logged error starts with `prefix`.
inline bool anErrorStartsWith(const engine::LogCapture& logs, const std::string& prefix) {
  for (const std::string& line : logs.lines(engine::LogLevel::Error))
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// A curve asset that is `value` at every time.
inline engine::Curve& constantCurve(engine::Scene& scene, const std::string& name, float value) {
  engine::Curve& curve = scene.addAsset<engine::Curve>(name);
  curve.keys = {{0, value, 0, 0}};
  return curve;
}

// A controller of one state playing the built-in clip `builtin`, on
// `ikLayers` layers that all run the IK pass.
inline engine::AnimatorController& oneStateController(engine::Scene& scene,
                                                      const std::string& builtin,
                                                      int ikLayers = 1) {
  engine::Clip& clip = engine::addBuiltinClip(scene, builtin, builtin);
  engine::AnimatorController& c = scene.addAsset<engine::AnimatorController>(builtin + "Only");
  for (int k = 0; k < ikLayers; ++k) {
    engine::AnimatorLayer layer;
    layer.name = "Layer" + std::to_string(k);
    layer.ikPass = true;
    layer.states = {{"Play", &clip, 1}};
    c.layers.items().push_back(layer);
  }
  return c;
}

// A standard humanoid named `name` with an animator playing `controller`
// (none: the bones keep their rest pose).
inline engine::Animator& addHero(engine::Scene& scene, const std::string& name,
                                 engine::AnimatorController* controller) {
  engine::Node& hero = scene.createNode(name);
  engine::buildHumanoidRig(hero);
  engine::Animator& animator = hero.addComponent<engine::Animator>();
  animator.controller = controller;
  return animator;
}

class HeroesFixture : public engine::testing::EngineFixture {
 protected:
  // Heroes "Hero0", "Hero1"... two units apart along x, playing the built-in
  // clip `builtin`, each with a T whose `animator` is its own.
  template <class T>
  std::vector<T*> heroesWith(int count, const char* builtin,
                             const std::function<void(engine::Scene&, T&, int)>& configure) {
    std::vector<T*> out;
    startScene([&](engine::Scene& s) {
      engine::AnimatorController& c = oneStateController(s, builtin);
      for (int k = 0; k < count; ++k) {
        engine::Animator& a = addHero(s, "Hero" + std::to_string(k), &c);
        a.node().setPosition({2.0f * static_cast<float>(k), 0, 0});
        T& component = a.node().template addComponent<T>();
        component.animator = a;
        configure(s, component, k);
        out.push_back(&component);
      }
    });
    return out;
  }
};

}  // namespace live_ik::testing
