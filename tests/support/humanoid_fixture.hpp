// A test fixture with one standard humanoid character, "Hero", whose animator
// plays a controller of a walk and an idle state.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/humanoid_clips.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "support/engine_fixture.hpp"

namespace engine::testing {

class HumanoidFixture : public EngineFixture {
 protected:
  struct Setup {
    HumanoidRigOptions rig;
    bool ikPass = true;
    std::string entry = "Walk";
  };

  // Builds the scene; `extra` adds components to the character before it wakes.
  Animator& startHumanoid(const Setup& setup, const std::function<void(Node&)>& extra = {}) {
    startScene([&](Scene& s) {
      Clip& walk = addBuiltinClip(s, "Walk", kHumanoidWalk);
      Clip& idle = addBuiltinClip(s, "Idle", kHumanoidIdle);
      AnimatorController& c = s.addAsset<AnimatorController>("Locomotion");
      c.parameters = {{"Walking", AnimatorParameterType::Bool, 0, 0, true}};
      AnimatorLayer base;
      base.name = "Base";
      base.ikPass = setup.ikPass;
      base.entry = setup.entry;
      base.states = {{"Walk", &walk, 1}, {"Idle", &idle, 1}};
      base.transitions = {
          {"Walk", "Idle", {{"Walking", ConditionMode::IfNot, 0}}, false, 1, 0},
          {"Idle", "Walk", {{"Walking", ConditionMode::If, 0}}, false, 1, 0},
      };
      c.layers = {base};
      Node& hero = s.createNode("Hero");
      buildHumanoidRig(hero, setup.rig);
      animator = &hero.addComponent<Animator>();
      animator->controller = &c;
      if (extra) extra(hero);
    });
    return *animator;
  }
  Node& hero() { return animator->node(); }

  Animator* animator = nullptr;
};

}  // namespace engine::testing
