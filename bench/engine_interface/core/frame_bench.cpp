// One frame of a scene with the same working components beside N idle ones
// (a plain node with a mesh renderer each, as a take's curve points): the
// idle ones implement no frame callback, so the frame should cost the same
// whatever N is.
#include <benchmark/benchmark.h>

#include <string>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/rendering.hpp"

namespace {

// Turns its node a little every frame update and every late update.
class Turner : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<Turner>&) {}
  void update() override { node().rotate(engine::Vec3(0, 1, 0)); }
  void lateUpdate() override { node().rotate(engine::Vec3(1, 0, 0)); }
};

// Sixteen turners, a falling body and two trigger colliders, then `idle`
// idle nodes.
struct IdleScene {
  engine::Engine engine;

  explicit IdleScene(int idle) {
    engine.addScene({"Bench", [idle](engine::Scene& s) {
                       for (int i = 0; i < 16; ++i) s.createNode("turner").addComponent<Turner>();
                       engine::Node& body = s.createNode("body");
                       body.addComponent<engine::Rigidbody>().setKinematic(true);
                       body.addComponent<engine::SphereCollider>().isTrigger = true;
                       s.createNode("zone").addComponent<engine::BoxCollider>().isTrigger = true;
                       for (int i = 0; i < idle; ++i)
                         s.createNode("point").addComponent<engine::MeshRenderer>();
                     }});
    engine.loadScene(0);
    engine.step();  // starts
  }
};

void BM_FrameBesideIdleComponents(benchmark::State& state) {
  IdleScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.engine.step();
  state.counters["idle"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameBesideIdleComponents)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
