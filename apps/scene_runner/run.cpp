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

void runFrames(engine::Engine& engine, const RunOptions& o, engine::InputScriptPlayer* script,
               Watch* watch) {
  int frames = 0;
  double unscaled = 0;
  const auto ended = [&] {
    return (o.frames && frames >= *o.frames) ||
           (o.seconds && unscaled + kSecondsTolerance >= *o.seconds);
  };
  while (!ended()) {
    engine.step();
    if (script) script->rethrowFailure();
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

// What the registry can tell of the readings, before anything runs.
void checkReadings(const RunOptions& o) {
  for (const std::string& path : o.prints) engine::checkReadingPath(path);
  for (const std::string& path : o.watches) try {
      engine::checkReadingPath(path);
    } catch (const engine::PanelError& e) {
      throw engine::PanelError(std::string("--watch ") + e.what());
    }
}

void noteNotApplied(const engine::InputScript& script) {
  const std::vector<std::string> left = script.notApplied();
  if (left.empty()) return;
  std::string line = script.file() + ": " + std::to_string(left.size()) +
                     (left.size() == 1 ? " action was" : " actions were") +
                     " due after the last frame and not applied:";
  for (std::size_t i = 0; i < left.size(); ++i) line += (i ? ", " : " ") + left[i];
  note(line);
}

// Every --print line that reads, so one failed reading loses no other output.
// Each failure but the last is noted here; the last is returned, to end the
// run with after the output.
std::optional<std::string> readPrints(engine::Engine& engine, const RunOptions& o,
                                      std::vector<std::string>& printed) {
  std::optional<std::string> failure;
  for (const std::string& path : o.prints) {
    try {
      printed.push_back(fieldLine(path, engine::readValue(engine, path)));
    } catch (const engine::PanelError& e) {
      if (failure) note(*failure);
      failure = e.what();
    }
  }
  return failure;
}

}  // namespace

void runScenes(const RunOptions& o) {
  registerAllTypes();
  std::vector<engine::SceneSource> scenes = engine::loadBuildList(o.scenes);
  if (scenes.empty()) throw UsageError("the build list is empty");
  std::optional<engine::InputScript> script;
  if (o.input) script = engine::InputScript::load(*o.input);
  checkReadings(o);

  const std::string first = scenes.front().name;
  std::vector<std::string> printed;
  std::optional<std::string> failedPrint;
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
    engine::InputScriptPlayer* player = nullptr;
    if (script) {
      script->setNotes([](const std::string& m) { note(m); });
      player = &engine.system<engine::InputScriptPlayer>();
      player->play(*script);
    }
    engine.loadScene(0);
    runFrames(engine, o, player, watch);
    if (script) noteNotApplied(*script);

    failedPrint = readPrints(engine, o, printed);
    if (o.saveScene) saveActiveScene(engine, *o.saveScene);
  }  // the engine shuts down here, still logging
  for (const std::string& line : printed) printLine(line);
  if (failedPrint) throw engine::PanelError(*failedPrint);
}

}  // namespace runner
