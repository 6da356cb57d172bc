// The recorder on a standard humanoid with a full take (21 slots by 250
// samples): one sample taken in the IK pass, and one late-update playback of
// the edited take with all four limbs handed to their solvers.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/humanoid_rig.hpp"
#include "motion_recorder/limbs.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace {

using humanoid::BoneSlot;
using motion_recorder::RecordNPlay;

constexpr std::array<const char*, 4> kSolverRoots = {"RightUpperArm", "LeftUpperArm",
                                                     "RightUpperLeg", "LeftUpperLeg"};

engine::Node* descendant(const engine::Node& node, const std::string& name) {
  for (engine::Node* c : node.children()) {
    if (c->name() == name) return c;
    if (engine::Node* d = descendant(*c, name)) return d;
  }
  return nullptr;
}

// A recorder on a standard humanoid, started (bones bound, 250 samples
// allocated), with curve-point template, holder root and limb solvers.
struct Character {
  engine::Engine engine;
  RecordNPlay* rec = nullptr;

  Character() {
    engine.addScene(
        {"Bench", [this](engine::Scene& s) {
           engine::Node& empty = s.createNode("empty");
           engine::Node& rootx = s.createNode("rootx");
           engine::Node& hero = s.createNode("Hero");
           engine::buildHumanoidRig(hero);
           auto& animator = hero.addComponent<engine::Animator>();
           rec = &hero.addComponent<RecordNPlay>();
           rec->animator = &animator;
           rec->curve.empty = &empty;
           rec->curve.rootx = &rootx;
           for (std::size_t k = 0; k < kSolverRoots.size(); ++k) {
             motion_recorder::Limb& limb = rec->IKSolvane.*motion_recorder::kLimbs[k].record;
             limb.Target = &s.createNode(std::string(kSolverRoots[k]) + " target");
             limb.Hint = &s.createNode(std::string(kSolverRoots[k]) + " hint");
             auto& solver =
                 descendant(hero, kSolverRoots[k])->addComponent<motion_recorder::SolvaneIK>();
             solver.numberOfJoints = 3;
             solver.ikTarget = limb.Target;
             limb.SolvaneIK = &solver;
           }
         }});
    engine.loadScene(0);
    engine.step();
  }
};

void BM_IkPassSample(benchmark::State& state) {
  Character c;
  RecordNPlay& rec = *c.rec;
  for (auto _ : state) {
    rec.i = 100;
    rec.timex.startT = -1;  // a sample is due
    rec.onIkPass(0);
  }
  benchmark::DoNotOptimize(rec.IKR.P.RightFoot[100]);
}
BENCHMARK(BM_IkPassSample)->Unit(benchmark::kMicrosecond);

void BM_LateUpdatePlaybackEditedTake(benchmark::State& state) {
  Character c;
  RecordNPlay& rec = *c.rec;
  for (int k = 0; k < rec.samplesRec; ++k)
    for (BoneSlot s : humanoid::kLiveSlots) {
      rec.IKR.P[s][k] = {0.01f * static_cast<float>(humanoid::slotIndex(s)), 1, 0.01f * k};
      rec.IKR.R[s][k] = engine::euler(0, static_cast<float>(k), 0);
    }
  rec.createCurves();
  rec.setEditedArrays();
  rec.editCurvePoints();
  rec.edited.isSet = true;
  rec.exe = RecordNPlay::iz::play;
  rec.playCurve = RecordNPlay::pc::edited;
  rec.playMeth = RecordNPlay::pm::time;
  rec.IKSolvane.use = true;
  for (const auto& l : motion_recorder::kLimbs) (rec.IKSolvane.*l.record).use = true;
  int k = 0;
  for (auto _ : state) {
    rec.i = k;
    rec.timex.startT = c.engine.time().time() - 0.01f;  // halfway to the next sample
    rec.lateUpdate();
    k = (k + 1) % (rec.samples - 1);
  }
}
BENCHMARK(BM_LateUpdatePlaybackEditedTake)->Unit(benchmark::kMicrosecond);

}  // namespace
