// Feeds arbitrary text to the input-script reader. Anything may be refused
// with a LoadError; nothing may crash. A script that reads is then applied to a
// sample scene for a bounded number of frames, where an action that cannot be
// applied may end the run with a LoadError or a PanelError.
//
// The scene is the first sample whose top-level node starts a path the script
// names (so the sample scripts drive their own scenes), else one picked by the
// script's length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/scene_runner/all_types.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/files/panel.hpp"
#include "engine_interface/files/scene_file.hpp"

namespace {

constexpr std::size_t kMaxInput = 1 << 20;
constexpr int kFrames = 120;

struct Sample {
  engine::SceneSource source;
  std::vector<std::string> topNodes;
};

std::vector<Sample> readSamples() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(SCENES_DIR))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<Sample> samples;
  for (const auto& file : files) {
    std::ifstream in(file);
    const engine::Json doc = engine::Json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("nodes")) continue;  // scripts and build lists
    std::vector<std::string> top;
    for (const engine::Json& node : doc["nodes"]) top.push_back(node.value("name", ""));
    samples.push_back({engine::loadSceneFile(file), std::move(top)});
  }
  return samples;
}

const Sample& sceneFor(const engine::Json& script, const std::vector<Sample>& samples,
                       std::size_t size) {
  if (script.is_array())
    for (const engine::Json& action : script) {
      if (!action.is_object() || !action.contains("path") || !action["path"].is_string()) continue;
      const std::string path = action["path"].get<std::string>();
      const std::string top = path.substr(0, path.find_first_of("/:"));
      for (const Sample& s : samples)
        if (std::find(s.topNodes.begin(), s.topNodes.end(), top) != s.topNodes.end()) return s;
    }
  return samples[size % samples.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  static const std::vector<Sample> samples = [] {
    runner::registerAllTypes();
    return readSamples();
  }();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<engine::InputScript> script;
  try {
    script = engine::InputScript::read(text, "fuzz.json");
  } catch (const engine::LoadError&) {
    return 0;
  }
  engine::Engine engine;
  engine.addScene(sceneFor(engine::Json::parse(text), samples, size).source);
  engine.loadScene(0);
  auto& player = engine.system<engine::InputScriptPlayer>();
  player.play(*script);
  try {
    for (int frame = 0; frame < kFrames; ++frame) {
      engine.step();
      player.rethrowFailure();
    }
  } catch (const engine::LoadError&) {
  } catch (const engine::PanelError&) {
  }
  return 0;
}
