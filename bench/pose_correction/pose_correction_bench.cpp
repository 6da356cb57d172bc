// The pose correction layer on one standard humanoid (55 bones): the fixer's
// late-frame passes over all 53 entries, a cue-list driver's blend with its
// slerp pass, a two-slot driver, and the whole-body capture of 50 bones.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "engine_interface/core/engine.hpp"
#include "pose_correction/fix2_blend01.hpp"
#include "pose_correction/fix_blend_x.hpp"
#include "pose_correction/fixer2_anm.hpp"

namespace {

using pose_correction::fixerANM;
using pose_correction::kBoneTable;
using pose_correction::RPlus;

// Small offsets on every entry; every third entry in equal mode.
void fillSets(pose_correction::PoseFixer& fixer) {
  fixer.rPlus = engine::Array<RPlus>(2);
  for (std::size_t row = 0; row < kBoneTable.size(); ++row) {
    const float r = static_cast<float>(row);
    fixer.rPlus[0].offset(kBoneTable[row]) = engine::Vec3(0.01f * r, 0.02f * r, 0.03f * r);
    fixer.rPlus[1].offset(kBoneTable[row]) = engine::Vec3(-0.02f * r, 0.01f * r, 0);
    fixer.multiOrEqual.equalMode(kBoneTable[row]) = row % 3 == 0;
  }
}

// A bound character with a fixer of type F and what `extra` adds; runs
// `measured` on the component it returns.
template <class F>
void runOnCharacter(benchmark::State& state,
                    const std::function<engine::Component&(engine::Node&, F&)>& extra,
                    const std::function<void(engine::Component&)>& measured) {
  engine::Engine e;
  engine::Component* target = nullptr;
  e.addScene({"Bench", [&](engine::Scene& s) {
                auto& controller = s.addAsset<engine::AnimatorController>("Hold");
                engine::AnimatorLayer base;
                base.states = {{"Still", nullptr, 1}};  // keeps time, poses nothing
                controller.layers = {base};
                engine::Node& hero = s.createNode("Hero");
                engine::buildHumanoidRig(hero);
                F& fixer = hero.addComponent<F>();
                fixer.animator = &hero.addComponent<engine::Animator>();
                fixer.animator->controller = &controller;
                fillSets(fixer);
                target = &extra(hero, fixer);
              }});
  e.loadScene(0);
  e.step();  // binds the bones
  for (auto _ : state) measured(*target);
  state.SetItemsProcessed(state.iterations());
}

void BM_FixerPassesOverAllEntries(benchmark::State& state) {
  runOnCharacter<fixerANM>(
      state, [](engine::Node&, fixerANM& f) -> engine::Component& { return f; },
      [](engine::Component& c) { c.lateUpdate(); });
}
BENCHMARK(BM_FixerPassesOverAllEntries)->Unit(benchmark::kMicrosecond);

void BM_CueListDriverWithSlerpPass(benchmark::State& state) {
  runOnCharacter<fixerANM>(
      state,
      [](engine::Node& hero, fixerANM& f) -> engine::Component& {
        auto& d = hero.addComponent<pose_correction::fixBLENDX>();
        d.fixerANM = &f;
        d.isOn = true;
        d.timed.timex = {1000};
        d.timed.x = {{0, 1}};
        d.timed.xnow = 1;
        return d;
      },
      [](engine::Component& c) { c.lateUpdate(); });
}
BENCHMARK(BM_CueListDriverWithSlerpPass)->Unit(benchmark::kMicrosecond);

void BM_TwoSlotDriver(benchmark::State& state) {
  runOnCharacter<fixerANM>(
      state,
      [](engine::Node& hero, fixerANM& f) -> engine::Component& {
        auto& d = hero.addComponent<pose_correction::fix2BLEND01>();
        d.fixerANM = &f;
        d.isOn = true;
        return d;
      },
      [](engine::Component& c) { c.lateUpdate(); });
}
BENCHMARK(BM_TwoSlotDriver)->Unit(benchmark::kMicrosecond);

void BM_WholeBodyCapture(benchmark::State& state) {
  runOnCharacter<pose_correction::fixer2ANM>(
      state,
      [](engine::Node&, pose_correction::fixer2ANM& f) -> engine::Component& {
        f.fillIn.fill = true;
        return f;
      },
      [](engine::Component& c) { c.update(); });
}
BENCHMARK(BM_WholeBodyCapture)->Unit(benchmark::kMicrosecond);

}  // namespace
