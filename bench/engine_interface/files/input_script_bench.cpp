// Reading and applying input scripts of many actions: the cost must grow in
// proportion to the script, whatever its length.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/input_script.hpp"

namespace {

// `actions` key, pointer and move actions spread over one frame per 100.
std::string script(int actions) {
  std::string text = "[";
  for (int i = 0; i < actions; ++i) {
    const std::string frame = std::to_string(1 + i / 100);
    text += i ? "," : "";
    switch (i % 3) {
      case 0:
        text += R"({"frame": )" + frame + R"(, "action": "pressKey", "key": "Space"})";
        break;
      case 1:
        text += R"({"frame": )" + frame + R"(, "action": "pointer", "position": [640.5, 360]})";
        break;
      default:
        text += R"({"frame": )" + frame +
                R"(, "action": "move", "path": "Prop", "position": [1, 2, 3], "space": "local"})";
    }
  }
  return text + "]";
}

void ReadScript(benchmark::State& state) {
  engine::registerBuiltinTypes();
  const std::string text = script(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::InputScript::read(text, "bench.json"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ReadScript)->Arg(10'000)->Arg(100'000)->Arg(300'000)->Unit(benchmark::kMillisecond);

// A scene with the node the move actions name, and the script read for it.
struct ScriptRun {
  engine::Engine engine;
  engine::InputScript input;
  explicit ScriptRun(const std::string& text)
      : input(engine::InputScript::read(text, "bench.json")) {
    engine.addScene({"Bench", [](engine::Scene& s) { s.createNode("Prop"); }});
    engine.loadScene(0);
  }
};

// Times the frames alone: each run's engine and script are made, and the last
// run's destroyed, while the timer is paused.
void ApplyScript(benchmark::State& state) {
  engine::registerBuiltinTypes();
  const int actions = static_cast<int>(state.range(0));
  const std::string text = script(actions);
  std::unique_ptr<ScriptRun> run;
  for (auto _ : state) {
    state.PauseTiming();
    run.reset();
    run = std::make_unique<ScriptRun>(text);
    state.ResumeTiming();
    for (int frame = 0; frame < actions / 100; ++frame) {
      run->input.applyDue(run->engine);
      run->engine.step();
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ApplyScript)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
