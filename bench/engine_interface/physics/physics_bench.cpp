// One frame with one fixed physics step: trigger contacts among a level's worth
// of colliders, and one camera ray through them.
#include <benchmark/benchmark.h>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/camera.hpp"

namespace {

// `count` box triggers along a line, each overlapping its neighbour, and as
// many sphere colliders beside them; one body moves through them.
struct Level {
  engine::Engine engine;
  engine::Camera* camera = nullptr;

  explicit Level(int count) {
    engine.time().setDefaultFrameLength(0.02f);
    engine.addScene({"Bench", [this, count](engine::Scene& s) {
                       for (int i = 0; i < count; ++i) {
                         const float z = static_cast<float>(i);
                         engine::Node& zone = s.createNode("zone");
                         zone.setPosition({0, 0, z});
                         zone.addComponent<engine::BoxCollider>().isTrigger = true;
                         engine::Node& prop = s.createNode("prop");
                         prop.setPosition({3, 0, z});
                         prop.addComponent<engine::SphereCollider>();
                       }
                       engine::Node& runner = s.createNode("runner");
                       runner.addComponent<engine::SphereCollider>();
                       runner.addComponent<engine::Rigidbody>().setKinematic(true);
                       camera = &s.createNode("camera").addComponent<engine::Camera>();
                       camera->node().setPosition({0, 0, -10});
                     }});
    engine.loadScene(0);
  }
};

void BM_FrameWithTriggerContacts(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  for (auto _ : state) level.engine.step();
  state.counters["colliders"] = static_cast<double>(2 * state.range(0) + 1);
}
BENCHMARK(BM_FrameWithTriggerContacts)->Arg(50)->Arg(200);

void BM_CameraRay(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  engine::Physics& physics = level.engine.system<engine::Physics>();
  for (auto _ : state)
    benchmark::DoNotOptimize(physics.raycast(level.camera->screenPointToRay({960, 540})));
}
BENCHMARK(BM_CameraRay)->Arg(200);

}  // namespace
