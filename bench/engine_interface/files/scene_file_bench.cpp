// Scene files holding a full recorded take: 21 slots by 250 samples of
// positions and rotations, as a recorder stores them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "engine_interface/services/rendering.hpp"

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

// Times the read, the check and the build of `text`: each run's engine is
// made, and the last run's destroyed, while the timer is paused.
void timeLoads(benchmark::State& state, const std::string& text) {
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
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void LoadTake(benchmark::State& state) {
  TakeScene take;
  const std::string text = engine::saveScene(take.engine.activeScene()).text;
  timeLoads(state, text);
}
BENCHMARK(LoadTake)->Unit(benchmark::kMillisecond);

// What a general JSON library takes to parse the same text into its tree:
// the yardstick loading is held to.
void ParseTakeWithTheJsonLibrary(benchmark::State& state) {
  TakeScene take;
  const std::string text = engine::saveScene(take.engine.activeScene()).text;
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseTakeWithTheJsonLibrary)->Unit(benchmark::kMillisecond);

// A take shaped as the recorder saves one at `points` samples a slot: the
// samples, and a curve of that many point nodes a slot, each drawn by a
// MeshRenderer of one material, as a 60 s take at the 0.02 s period holds
// 21 x 3,000 of them.
std::string curvePointTake(int points) {
  engine::registerBuiltinTypes();
  engine::Engine e;
  e.addScene({"Take", [points](engine::Scene& s) {
                auto& unmoved = s.addAsset<engine::Material>("Unmoved");
                auto& take = s.createNode("Character").addComponent<TakeHolder>();
                const auto samples = static_cast<std::size_t>(points);
                take.positions = {21, engine::Array<engine::Vec3>(samples)};
                take.rotations = {21, engine::Array<engine::Quat>(samples)};
                std::mt19937 g(1);
                std::uniform_real_distribution<float> any(-2, 2);
                engine::Node& curves = s.createNode("Curves");
                for (std::size_t slot = 0; slot < 21; ++slot) {
                  engine::Node& curve = s.createNode("Slot " + std::to_string(slot), &curves);
                  for (std::size_t i = 0; i < samples; ++i) {
                    take.positions[slot][i] = {any(g), any(g), any(g)};
                    take.rotations[slot][i] =
                        engine::sanitizeRotation(engine::quat(any(g), any(g), any(g), any(g)));
                    engine::Node& point = s.createNode("point " + std::to_string(i), &curve);
                    point.setLocalPosition(take.positions[slot][i]);
                    point.setLocalScale({0.02f, 0.02f, 0.02f});
                    point.addComponent<engine::MeshRenderer>().setMaterial(&unmoved);
                  }
                }
              }});
  e.loadScene(0);
  return engine::saveScene(e.activeScene()).text;
}

// The read, the check and the build of the curve point take.
void LoadCurvePointTake(benchmark::State& state) {
  const std::string text = curvePointTake(static_cast<int>(state.range(0)));
  timeLoads(state, text);
}
BENCHMARK(LoadCurvePointTake)->Arg(250)->Arg(3000)->Unit(benchmark::kMillisecond);

// The JSON library's parse of the same text into its tree, the tree's
// destruction outside the timer: what loading is held to.
void ParseCurvePointTakeWithTheJsonLibrary(benchmark::State& state) {
  const std::string text = curvePointTake(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    nlohmann::json tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
    state.PauseTiming();
    tree = nullptr;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseCurvePointTakeWithTheJsonLibrary)
    ->Arg(250)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);

// A build list naming the take's file `range(0)` times: each distinct file
// is read once, so naming it 1,000 times costs about what naming it once does.
void LoadBuildListNamingTheTake(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("build_list_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    TakeScene take;
    std::ofstream(dir / "take.json") << engine::saveScene(take.engine.activeScene()).text;
    std::string list = "{\"scenes\": [";
    for (int i = 0; i < state.range(0); ++i) list += i ? ", \"take.json\"" : "\"take.json\"";
    std::ofstream(dir / "list.json") << list << "]}";
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::loadBuildList({dir / "list.json"}));
  fs::remove_all(dir);
}
BENCHMARK(LoadBuildListNamingTheTake)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
