// The recorder's per-frame work on a full take (21 slots by 250 samples) and
// one solve of a limb chain.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine_interface/services/debug_lines.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/solvane_ik.hpp"

namespace {

using humanoid::BoneSlot;

struct Take {
  engine::Engine engine;
  motion_recorder::RecordNPlay* rec = nullptr;

  explicit Take(int samples = 250) {
    engine.addScene({"Bench", [this](engine::Scene& s) {
                       engine::Node& empty = s.createNode("empty");
                       engine::Node& rootx = s.createNode("rootx");
                       rec =
                           &s.createNode("Character").addComponent<motion_recorder::RecordNPlay>();
                       rec->curve.empty = &empty;
                       rec->curve.rootx = &rootx;
                     }});
    engine.loadScene(0);
    rec->samples = rec->samplesRec = samples;
    for (BoneSlot s : humanoid::kLiveSlots) {
      rec->IKR.P[s] = engine::Array<engine::Vec3>(static_cast<std::size_t>(samples));
      rec->IKR.R[s] =
          engine::Array<engine::Quat>(static_cast<std::size_t>(samples), engine::identity());
      rec->IKR.P2[s] = engine::Array<engine::Vec3>(static_cast<std::size_t>(samples));
      rec->curve.points[s] =
          engine::Array<engine::Ref<engine::Node>>(static_cast<std::size_t>(samples));
      for (int k = 0; k < samples; ++k) rec->IKR.P[s][k] = {0, 0.01f * static_cast<float>(k), 0};
    }
  }
};

void BM_CreateCurvesFullTake(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto take = std::make_unique<Take>();
    state.ResumeTiming();
    take->rec->createCurves();
    state.PauseTiming();
    take.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateCurvesFullTake)->Unit(benchmark::kMillisecond);

// The commit and the tips copy what moved since they last ran: each of
// these benchmarks tells the recorder the whole take changed, so every
// iteration copies every point, as the first frame after a build does.
void BM_EditCurvePointsCommit(benchmark::State& state) {
  Take take;
  take.rec->createCurves();
  take.rec->setEditedArrays();
  for (auto _ : state) {
    take.rec->takeChanged();
    take.rec->editCurvePoints();
  }
}
BENCHMARK(BM_EditCurvePointsCommit)->Unit(benchmark::kMicrosecond);

void BM_SaveEditedRotations(benchmark::State& state) {
  Take take;
  take.rec->createCurves();
  take.rec->setEditedArrays();
  take.rec->editCurvePoints();
  for (auto _ : state) {
    take.rec->takeChanged();
    take.rec->saveEditedRotations();
  }
}
BENCHMARK(BM_SaveEditedRotations)->Unit(benchmark::kMicrosecond);

// The commit and the facing tips together, at 250 samples (a 5 s take at the
// sample's 0.02 s period) and 3,000 (60 s): the cost should grow linearly.
void BM_CommitAndTips(benchmark::State& state) {
  Take take(static_cast<int>(state.range(0)));
  take.rec->createCurves();
  take.rec->setEditedArrays();
  for (auto _ : state) {
    take.rec->takeChanged();
    take.rec->editCurvePoints();
    take.rec->saveEditedRotations();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 21);
}
BENCHMARK(BM_CommitAndTips)->Arg(250)->Arg(3000)->Unit(benchmark::kMicrosecond);

// A whole engine frame of the recorder with editing on after the recording:
// the recorded tips, the commit and the edited lines of every shown slot,
// with no point moved since the last frame (range(1) = 0) or one point of
// one slot dragged each frame (1). Fails when a frame draws no line or
// leaves the tips unwritten, so it cannot quietly time the commit alone.
void BM_EditingFrame(benchmark::State& state) {
  Take take(static_cast<int>(state.range(0)));
  take.rec->animTime = -1;  // the recording is over from the first frame
  take.rec->createCurves();
  take.rec->curve.points.isSet = true;
  take.rec->editing = true;
  for (BoneSlot s : humanoid::kLiveSlots) take.rec->curve.show[s] = true;
  take.engine.step();  // sets up the edited take
  const auto& lines = take.engine.system<engine::DebugLines>();
  if (lines.lines().empty() || take.rec->IKR.P2[BoneSlot::Hips][0] == engine::Vec3(0, 0, 0))
    state.SkipWithError("the editing frame drew no line or wrote no tip");
  engine::Node& dragged = *take.rec->curve.points.RightHand[state.range(0) / 2];
  float x = 0;
  for (auto _ : state) {
    if (state.range(1)) dragged.setPosition({x += 0.001f, 0, 0});
    take.engine.step();
  }
  state.counters["lines"] = static_cast<double>(lines.lines().size());
  state.SetItemsProcessed(state.iterations() * state.range(0) * 21);
}
BENCHMARK(BM_EditingFrame)
    ->Args({250, 0})
    ->Args({3000, 0})
    ->Args({250, 1})
    ->Args({3000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_SolveThreeNodeChain(benchmark::State& state) {
  engine::Engine engine;
  motion_recorder::SolvaneIK* solver = nullptr;
  engine::Node* target = nullptr;
  engine.addScene({"Bench", [&](engine::Scene& s) {
                     engine::Node& shoulder = s.createNode("shoulder");
                     engine::Node& elbow = s.createNode("elbow", &shoulder);
                     elbow.setLocalPosition({0.8f, -0.6f, 0});
                     s.createNode("hand", &elbow).setLocalPosition({1, 0, 0});
                     target = &s.createNode("target");
                     engine::Node& pole = s.createNode("pole");
                     pole.setPosition({1, 0, 1});
                     solver = &shoulder.addComponent<motion_recorder::SolvaneIK>();
                     solver->numberOfJoints = 3;
                     solver->ikTarget = target;
                     solver->poleTarget = &pole;
                     solver->tolerance = 0;  // always the full 11 pairs of passes
                   }});
  engine.loadScene(0);
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    target->setPosition({1.2f + 0.1f * std::sin(t), 0.2f, 0});
    solver->lateUpdate();
  }
}
BENCHMARK(BM_SolveThreeNodeChain)->Unit(benchmark::kMicrosecond);

}  // namespace
