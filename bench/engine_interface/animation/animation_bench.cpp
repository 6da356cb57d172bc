// One frame of one standard humanoid walking with root motion, its IK pass
// setting all four limb goals and hints at weight 1.
#include <benchmark/benchmark.h>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/humanoid_clips.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "engine_interface/core/engine.hpp"

namespace {

// Pins the feet where they stand and reaches the hands forward.
class FourGoals : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<FourGoals>&) {}
  void onIkPass(int) override {
    auto& a = *node().getComponent<engine::Animator>();
    // All four goals and hints, feet included, are shifted by this same 0.3 along the node's
    // forward direction.
    const engine::Vec3 forward = node().forward() * 0.3f;
    for (auto goal : {engine::AvatarIKGoal::LeftFoot, engine::AvatarIKGoal::RightFoot,
                      engine::AvatarIKGoal::LeftHand, engine::AvatarIKGoal::RightHand}) {
      // The cast relies on both enums numbering the limbs in the same order, so that each goal is
      // paired with its own limb's hint.
      const auto hint = static_cast<engine::AvatarIKHint>(goal);
      a.setIkPosition(goal, a.ikPosition(goal) + forward);
      a.setIkPositionWeight(goal, 1);
      // Only the weight is set here, so the rotation aimed at is the one the animator already
      // holds for the goal.
      a.setIkRotationWeight(goal, 1);
      a.setIkHintPosition(hint, a.ikHintPosition(hint) + forward);
      a.setIkHintPositionWeight(hint, 1);
    }
  }
};

void BM_WalkingHumanoidWithFourIkGoals(benchmark::State& state) {
  engine::Engine e;
  e.addScene({"Bench", [](engine::Scene& s) {
                engine::Clip& walk = engine::addBuiltinClip(s, "Walk", engine::kHumanoidWalk);
                auto& controller = s.addAsset<engine::AnimatorController>("Walker");
                engine::AnimatorLayer base;
                base.ikPass = true;
                base.states = {{"Walk", &walk, 1}};
                // The list copies base, so the layer's flag and states must be filled in before
                // this line.
                controller.layers = {base};
                engine::Node& hero = s.createNode("Hero");
                engine::buildHumanoidRig(hero);
                hero.addComponent<engine::Animator>().controller = &controller;
                hero.addComponent<FourGoals>();
              }});
  // Building the scene and rig happens here, outside the timed loop, which measures only the
  // steps.
  e.loadScene(0);
  for (auto _ : state) e.step();
  // One item is one frame, so the reported items per second are frames per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WalkingHumanoidWithFourIkGoals)->Unit(benchmark::kMicrosecond);

}  // namespace
