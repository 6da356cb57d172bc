// World-pose reads and writes of 5,250 nodes: 21 holders of 250 children
// under one root, the shape of a recorder's curve points.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine_interface/core/engine.hpp"

namespace {

struct CurvePoints {
  engine::Engine engine;
  std::vector<engine::Node*> points;

  CurvePoints() {
    engine.addScene({"Bench", [this](engine::Scene& s) {
                       engine::Node& root = s.createNode("root");
                       root.setPosition({1, 2, 3});
                       root.setLocalEulerAngles({0, 30, 0});
                       for (int h = 0; h < 21; ++h) {
                         engine::Node& holder = s.createNode("holder", &root);
                         holder.setLocalPosition({static_cast<float>(h), 0, 0});
                         for (int i = 0; i < 250; ++i) {
                           engine::Node& p = s.createNode("point", &holder);
                           p.setLocalPosition({0, static_cast<float>(i) * 0.01f, 0});
                           points.push_back(&p);
                         }
                       }
                     }});
    engine.loadScene(0);
  }
};

void BM_ReadWorldPoseOfUnchangedNodes(benchmark::State& state) {
  CurvePoints scene;
  for (auto _ : state) {
    // The sums stay in registers: a barrier per node, or a sum whose address
    // escapes, would time a round trip through memory instead of the read.
    engine::Vec3 positions{0, 0, 0};
    engine::Quat rotations{0, 0, 0, 0};
    for (const engine::Node* p : scene.points) {
      positions += p->position();
      rotations += p->rotation();
    }
    engine::Vec3 position = positions;
    engine::Quat rotation = rotations;
    benchmark::DoNotOptimize(position);
    benchmark::DoNotOptimize(rotation);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.points.size()));
}
BENCHMARK(BM_ReadWorldPoseOfUnchangedNodes)->Unit(benchmark::kMicrosecond);

void BM_WriteWorldPoseOfAllNodes(benchmark::State& state) {
  CurvePoints scene;
  float t = 0;
  for (auto _ : state) {
    t += 0.001f;
    for (engine::Node* p : scene.points) {
      p->setPosition({t, 1, 2});
      p->setRotation(engine::euler(t, 0, 0));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(scene.points.size()));
}
BENCHMARK(BM_WriteWorldPoseOfAllNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
