// The curve editors' work on a full take (21 slots by 250 samples): a range
// reshaping request over the whole take, with and without its selection
// markers, and a copy of one slot's value to every sample.
#include <benchmark/benchmark.h>

#include "curve_editing/edit_curve_point.hpp"
#include "curve_editing/multi_edit_curve.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace {

using humanoid::BoneSlot;

constexpr int kSamples = 250;

struct EditedTake {
  engine::Engine engine;
  motion_recorder::RecordNPlay* rec = nullptr;
  curve_editing::multiEditCurve* shaper = nullptr;
  curve_editing::editCurvePoint* editor = nullptr;

  EditedTake() {
    engine.addScene(
        {"Bench", [this](engine::Scene& s) {
           engine::Node& empty = s.createNode("empty");
           engine::Node& rootx = s.createNode("rootx");
           engine::Node& marker = s.createNode("marker");
           engine::Node& markers = s.createNode("markers");
           auto& ramp = s.addAsset<engine::Curve>("ramp");
           ramp.keys = engine::Curve::linear(0, 0, 1, 0.1f);
           rec = &s.createNode("Character").addComponent<motion_recorder::RecordNPlay>();
           rec->setEnabled(false);
           rec->curve.empty = &empty;
           rec->curve.rootx = &rootx;
           shaper = &s.createNode("Reshaper").addComponent<curve_editing::multiEditCurve>();
           shaper->ikRecordNPlay = rec;
           shaper->aCurves.P.up = &ramp;
           shaper->display.selection = &marker;
           shaper->display.root = &markers;
           shaper->bones.fill(true);
           shaper->selectedMax = kSamples;
           editor = &s.createNode("Editor").addComponent<curve_editing::editCurvePoint>();
           editor->recordNPlay = rec;
           editor->ring.use = false;
           editor->bone = curve_editing::editCurvePoint::b::lHand;
         }});
    engine.loadScene(0);
    rec->samples = rec->samplesRec = kSamples;
    for (BoneSlot s : humanoid::kLiveSlots) {
      rec->IKR.P[s] = engine::Array<engine::Vec3>(kSamples);
      rec->IKR.R[s] = engine::Array<engine::Quat>(kSamples, engine::identity());
      rec->curve.points[s] = engine::Array<engine::Ref<engine::Node>>(kSamples);
      for (int k = 0; k < kSamples; ++k) rec->IKR.P[s][k] = {0, 0.01f * static_cast<float>(k), 0};
    }
    rec->createCurves();
    rec->setEditedArrays();
    rec->editCurvePoints();
  }
};

// One frame serving an up request: 5,250 points moved, 3,000 markers of the
// 12 upper-body slots replaced, and the commit.
void BM_ReshapeFullTakeWithMarkers(benchmark::State& state) {
  EditedTake take;
  for (auto _ : state) {
    take.shaper->ins.PUp = true;
    take.engine.step();
  }
}
BENCHMARK(BM_ReshapeFullTakeWithMarkers)->Unit(benchmark::kMillisecond);

// The same frame and request without marker template: the moves and the
// commit only, so the ratio of the two is the markers' cost.
void BM_ReshapeFullTakeWithoutMarkers(benchmark::State& state) {
  EditedTake take;
  take.shaper->display.selection = nullptr;
  for (auto _ : state) {
    take.shaper->ins.PUp = true;
    take.engine.step();
  }
}
BENCHMARK(BM_ReshapeFullTakeWithoutMarkers)->Unit(benchmark::kMicrosecond);

// One slot's position copied to all 250 samples, then the commit.
void BM_CopyPositionToAll(benchmark::State& state) {
  EditedTake take;
  take.editor->doDebug = false;
  for (auto _ : state) take.editor->copyPositionToAll();
}
BENCHMARK(BM_CopyPositionToAll)->Unit(benchmark::kMicrosecond);

}  // namespace
