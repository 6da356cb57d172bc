// Scene files holding a full recorded take: 21 slots by 250 samples of
// positions and rotations, as a recorder stores them.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine_interface/files/scene_file.hpp"

namespace {

class TakeHolder : public engine::Component {
 public:
  engine::Array<engine::Array<engine::Vec3>> positions;
  engine::Array<engine::Array<engine::Quat>> rotations;
  static void reflect(engine::TypeBuilder<TakeHolder>& t) {
    t.field("positions", &TakeHolder::positions).field("rotations", &TakeHolder::rotations);
  }
};

struct TakeScene {
  TakeScene() {
    engine.addScene({"Take", [](engine::Scene& s) {
                       auto& take = s.createNode("Character").addComponent<TakeHolder>();
                       std::mt19937 g(1);
                       std::uniform_real_distribution<float> any(-2, 2);
                       take.positions = {21, engine::Array<engine::Vec3>(250)};
                       take.rotations = {21, engine::Array<engine::Quat>(250)};
                       for (auto& slot : take.positions)
                         for (auto& p : slot) p = {any(g), any(g), any(g)};
                       for (auto& slot : take.rotations)
                         for (auto& q : slot)
                           q = engine::sanitizeRotation(
                               engine::quat(any(g), any(g), any(g), any(g)));
                     }});
    engine.loadScene(0);
  }
  engine::Engine engine;
};

void SaveTake(benchmark::State& state) {
  TakeScene take;
  for (auto _ : state) benchmark::DoNotOptimize(engine::saveScene(take.engine.activeScene()).text);
}
BENCHMARK(SaveTake)->Unit(benchmark::kMillisecond);

// Times the read, the check and the build: each run's engine is made, and the
// last run's destroyed, while the timer is paused.
void LoadTake(benchmark::State& state) {
  TakeScene take;
  const std::string text = engine::saveScene(take.engine.activeScene()).text;
  state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
  std::unique_ptr<engine::Engine> engine;
  for (auto _ : state) {
    state.PauseTiming();
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    state.ResumeTiming();
    engine->addScene(engine::readScene(text, "take.json"));
    engine->loadScene(0);
  }
}
BENCHMARK(LoadTake)->Unit(benchmark::kMillisecond);

}  // namespace
