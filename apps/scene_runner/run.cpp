#include "apps/scene_runner/run.hpp"

#include <fstream>
#include <memory>
#include <optional>

#include "apps/scene_runner/all_types.hpp"
#include "apps/scene_runner/output.hpp"
#include "apps/scene_runner/watch.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/files/panel.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "engine_interface/services/analytics.hpp"
#include "engine_interface/services/camera.hpp"
#include "engine_interface/tooling/readings.hpp"

namespace runner {

namespace {

// Absorbs rounding in the sum of frame lengths.
constexpr double kSecondsTolerance = 1e-7;

std::unique_ptr<engine::Settings> openSettings(const RunOptions& o) {
  if (o.settingsInMemory) return std::make_unique<engine::Settings>(engine::Settings::inMemory());
  return std::make_unique<engine::Settings>(
      engine::Settings::inFile(o.settingsFile, [](const std::string& m) { note(m); }));
}

void openAnalytics(engine::Engine& engine, const std::filesystem::path& file) {
  try {
    engine.system<engine::AnalyticsOutput>().setFile(file);
  } catch (const std::runtime_error& e) {
    throw UsageError(std::string("--analytics: ") + e.what());
  }
}

// Writes beside the target and renames, so a failed write keeps the old file.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path temporary = file;
  temporary += ".partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) throw engine::LoadError(file.string() + ": cannot be written");
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw engine::LoadError(file.string() + ": cannot be written");
  }
}

void saveActiveScene(const engine::Engine& engine, const std::filesystem::path& file) {
  if (!engine.hasScene()) throw engine::LoadError(file.string() + ": no scene is active to save");
  const engine::SavedScene saved = engine::saveScene(engine.activeScene());
  for (const std::string& w : saved.warnings) note("saving " + file.string() + ": " + w);
  writeFile(file, saved.text);
  note("saved scene \"" + engine.activeScene().name() + "\" to " + file.string());
}

void runFrames(engine::Engine& engine, const RunOptions& o, engine::InputScript* script,
               Watch* watch) {
  int frames = 0;
  double unscaled = 0;
  const auto ended = [&] {
    return (o.frames && frames >= *o.frames) ||
           (o.seconds && unscaled + kSecondsTolerance >= *o.seconds);
  };
  while (!ended()) {
    if (script) script->applyDue(engine);
    engine.step();
    if (watch) {
      watch->frameEnded();
      if (auto failure = watch->takeFailure()) throw engine::PanelError(*failure);
    }
    ++frames;
    unscaled += engine.time().unscaledDeltaTime();
  }
  note("ran " + std::to_string(frames) + (frames == 1 ? " frame, " : " frames, ") +
       engine::formatFloat(static_cast<float>(unscaled)) + " s unscaled, clock " +
       engine::formatFloat(engine.time().time()) + " s");
}

}  // namespace

void runScenes(const RunOptions& o) {
  registerAllTypes();
  std::vector<engine::SceneSource> scenes = engine::loadBuildList(o.scenes);
  if (scenes.empty()) throw UsageError("the build list is empty");
  std::optional<engine::InputScript> script;
  if (o.input) script = engine::InputScript::load(*o.input);

  const std::string first = scenes.front().name;
  std::vector<std::string> printed;
  {
    engine::Engine engine;
    engine.setSettings(openSettings(o));
    if (o.analytics) openAnalytics(engine, *o.analytics);
    if (o.seed) engine.random().seed(*o.seed);
    if (o.frameLength) engine.time().setDefaultFrameLength(*o.frameLength);
    engine.system<engine::Screen>().setSize(o.screenWidth, o.screenHeight);
    Watch* watch = nullptr;
    if (!o.watches.empty()) {
      watch = &engine.system<Watch>();
      watch->begin(o.watches, *o.watchOut, o.watchPhase);
    }
    logToStandardOutput(engine, o.logFrames);
    for (engine::SceneSource& s : scenes) engine.addScene(std::move(s));
    note("running scene \"" + first + "\" of " + std::to_string(engine.sceneCount()) +
         " in the build list");
    engine.loadScene(0);
    runFrames(engine, o, script ? &*script : nullptr, watch);

    for (const std::string& path : o.prints)
      printed.push_back(fieldLine(path, engine::readValue(engine, path)));
    if (o.saveScene) saveActiveScene(engine, *o.saveScene);
  }  // the engine shuts down here, still logging
  for (const std::string& line : printed) printLine(line);
}

}  // namespace runner
