// References by path in large scenes: N top-level nodes, each with one
// component whose node reference names the last of them (or is null), loaded
// from text and saved back. Both sides of each pair build and write the same
// nodes and components; only the references differ.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine_interface/files/scene_file.hpp"

namespace {

class Pointer : public engine::Component {
 public:
  engine::Ref<engine::Node> target;
  static void reflect(engine::TypeBuilder<Pointer>& t) { t.field("target", &Pointer::target); }
};

std::string sceneText(long long nodes, bool withReferences) {
  engine::typeOf<Pointer>();
  const std::string fields =
      withReferences ? "{\"target\": \"N" + std::to_string(nodes - 1) + "\"}" : "{}";
  std::string text = "{\"name\": \"Many\", \"nodes\": [";
  for (long long i = 0; i < nodes; ++i)
    text += std::string(i ? ", " : "") + "{\"name\": \"N" + std::to_string(i) +
            "\", \"components\": [{\"type\": \"Pointer\", \"fields\": " + fields + "}]}";
  return text + "]}";
}

struct Loaded {
  explicit Loaded(const std::string& text) {
    engine.addScene(engine::readScene(text, "many.json"));
    engine.loadScene(0);
  }
  engine::Engine engine;
};

void LoadReferences(benchmark::State& state) {
  const std::string text = sceneText(state.range(0), state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    state.ResumeTiming();
    engine->addScene(engine::readScene(text, "many.json"));
    engine->loadScene(0);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LoadReferences)
    ->ArgNames({"nodes", "refs"})
    ->ArgsProduct({{1000, 30000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void SaveReferences(benchmark::State& state) {
  const Loaded loaded(sceneText(state.range(0), state.range(1) != 0));
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::saveScene(loaded.engine.activeScene()).text);
}
BENCHMARK(SaveReferences)
    ->ArgNames({"nodes", "refs"})
    ->ArgsProduct({{1000, 30000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The last of N top-level siblings found by name, as a reading or an input
// action finds its node between frames.
void FindLastOfSiblings(benchmark::State& state) {
  const Loaded loaded(sceneText(state.range(0), false));
  const std::string last = "N" + std::to_string(state.range(0) - 1);
  const engine::Scene& scene = loaded.engine.activeScene();
  for (auto _ : state) benchmark::DoNotOptimize(scene.find(last));
}
BENCHMARK(FindLastOfSiblings)->ArgName("nodes")->Arg(1000)->Arg(30000);

}  // namespace
