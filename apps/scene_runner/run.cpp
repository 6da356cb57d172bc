#include "apps/scene_runner/run.hpp"

#include <memory>
#include <optional>
#include <string_view>

#include "apps/scene_runner/all_types.hpp"
#include "apps/scene_runner/output.hpp"
#include "apps/scene_runner/watch.hpp"
#include "engine_interface/core/file_access.hpp"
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

// Writes that failed during the run; settings and analytics failures are
// summed up in one note at its end.
struct LostWrites {
  int settingsSaves = 0;
  int analyticsEvents = 0;
  bool other = false;  // watch rows or the saved scene, noted where they failed

  bool any() const { return settingsSaves > 0 || analyticsEvents > 0 || other; }
};

std::string counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void noteLostWrites(const LostWrites& lost, const RunOptions& o) {
  std::string parts;
  if (lost.settingsSaves > 0)
    parts += counted(lost.settingsSaves, "settings save", "settings saves") + " to " +
             o.settingsFile.string() + " failed";
  if (lost.analyticsEvents > 0)
    parts += (parts.empty() ? "" : "; ") +
             counted(lost.analyticsEvents, "analytics event", "analytics events") +
             " could not be appended to " + o.analytics->string();
  if (!parts.empty()) note("output lost: " + parts);
}

std::unique_ptr<engine::Settings> openSettings(const RunOptions& o, LostWrites& lost) {
  if (o.settingsInMemory) return std::make_unique<engine::Settings>(engine::Settings::inMemory());
  return std::make_unique<engine::Settings>(engine::Settings::inFile(
      o.settingsFile, [](const std::string& m) { note(m); }, [&lost] { ++lost.settingsSaves; }));
}

void openAnalytics(engine::Engine& engine, const std::filesystem::path& file, LostWrites& lost) {
  try {
    engine.system<engine::AnalyticsOutput>().setFile(file, [&lost] { ++lost.analyticsEvents; });
  } catch (const engine::WriteError& e) {
    throw engine::LoadError(std::string("--analytics: ") + e.what());
  }
}

// The files a run reads, by what they are, for refusing outputs onto them.
// The settings file is read and written by the one option.
struct Input {
  std::filesystem::path file;
  std::string what;
  std::string_view option;
};

// Refuses, before anything runs, a save target that is not a regular file
// and any output that is one of the run's inputs.
void checkOutputs(const RunOptions& o, const std::vector<Input>& inputs) {
  const auto checkTarget = [](const char* option, const std::filesystem::path& file) {
    try {
      engine::checkSaveTarget(file);
    } catch (const engine::WriteError& e) {
      throw engine::LoadError(std::string(option) + ": " + e.what());
    }
  };
  if (!o.settingsInMemory) checkTarget("--settings", o.settingsFile);
  if (o.saveScene) checkTarget("--save-scene", *o.saveScene);

  struct Output {
    std::string_view option;
    const std::optional<std::filesystem::path>& file;
  };
  const std::optional<std::filesystem::path> settings =
      o.settingsInMemory ? std::nullopt : std::optional(o.settingsFile);
  const Output outputs[] = {{"--watch-out", o.watchOut},
                            {"--analytics", o.analytics},
                            {"--save-scene", o.saveScene},
                            {"--settings", settings}};
  for (const Output& out : outputs) {
    if (!out.file) continue;
    for (const Input& in : inputs)
      if (in.option != out.option && engine::sameFile(*out.file, in.file))
        throw engine::LoadError(std::string(out.option) + " " + out.file->string() + " is " +
                                in.what + " " + in.file.string() +
                                " of this run; it is not overwritten");
  }
}

void saveActiveScene(const engine::Engine& engine, const std::filesystem::path& file) {
  if (!engine.hasScene()) throw engine::LoadError(file.string() + ": no scene is active to save");
  const engine::SavedScene saved = engine::saveScene(engine.activeScene());
  for (const std::string& w : saved.warnings) note("saving " + file.string() + ": " + w);
  engine::saveFileAtomically(file, saved.text);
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
    // Reached only when a frame-rate cap makes frames shorter than --dt.
    if (frames == kMaxFrames)
      throw UsageError("the run reached " + std::to_string(kMaxFrames) +
                       " frames, the most one run may take, before --seconds ended it");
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

// Runs the build list from its first scene and reads the run's outputs into
// `printed`; returns the last failed reading. The engine shuts down, still
// logging, before it returns.
std::optional<std::string> runEngine(const RunOptions& o, std::vector<engine::SceneSource>& scenes,
                                     std::optional<engine::InputScript>& script, LostWrites& lost,
                                     std::vector<std::string>& printed) {
  const std::string first = scenes.front().name;
  engine::Engine engine;
  engine.setSettings(openSettings(o, lost));
  if (o.analytics) openAnalytics(engine, *o.analytics, lost);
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
  if (watch && watch->writeFailed()) lost.other = true;

  std::optional<std::string> failedPrint = readPrints(engine, o, printed);
  if (o.saveScene) {
    try {
      saveActiveScene(engine, *o.saveScene);
    } catch (const engine::WriteError& e) {
      note(e.what());
      lost.other = true;
    }
  }
  return failedPrint;
}

}  // namespace

RunOutcome runScenes(const RunOptions& o) {
  registerAllTypes();
  std::vector<std::filesystem::path> entries;
  std::vector<engine::SceneSource> scenes = engine::loadBuildList(o.scenes, &entries);
  if (scenes.empty()) throw UsageError("the build list is empty");
  std::optional<engine::InputScript> script;
  if (o.input) script = engine::InputScript::load(*o.input);
  checkReadings(o);

  std::vector<Input> inputs;
  for (const auto& file : o.scenes) inputs.push_back({file, "the scene file or build list", {}});
  for (const auto& file : entries) inputs.push_back({file, "the scene file", {}});
  if (o.input) inputs.push_back({*o.input, "the input script", "--input"});
  if (!o.settingsInMemory) inputs.push_back({o.settingsFile, "the settings file", "--settings"});
  checkOutputs(o, inputs);

  LostWrites lost;
  std::vector<std::string> printed;
  std::optional<std::string> failedPrint;
  try {
    failedPrint = runEngine(o, scenes, script, lost, printed);
  } catch (...) {
    // A run that bad input ends early still sums up what it lost so far.
    noteLostWrites(lost, o);
    throw;
  }
  for (const std::string& line : printed) printLine(line);
  noteLostWrites(lost, o);
  // A failed reading ends the run as bad input, after everything else is out.
  if (failedPrint) throw engine::PanelError(*failedPrint);
  return {lost.any()};
}

}  // namespace runner
