// Scene files: reading them into sources for the engine's build list, and
// writing a running scene back in the same format. The format is described in
// docs/scene-format.md.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/engine.hpp"

namespace engine {

// Reads and checks the whole scene: structure, component types, asset kinds,
// every stored value and every reference. Throws LoadError naming the file,
// the JSON pointer and what was wrong; nothing is built until the engine
// loads the returned source, and then the same build always succeeds.
SceneSource loadSceneFile(const std::filesystem::path& file);
// The same from text; `file` names it in messages, and its stem is the scene's
// name unless the text gives one.
SceneSource readScene(std::string_view text, const std::string& file);

// The scenes that `files` name, in order: each is a scene file, or a build
// list {"scenes": [...]} of scene files relative to the list's folder. The
// scene files a build list names are added to `entries` when given.
std::vector<SceneSource> loadBuildList(const std::vector<std::filesystem::path>& files,
                                       std::vector<std::filesystem::path>* entries = nullptr);

struct SavedScene {
  std::string text;
  // References that will not reload to the same object, assets that cannot be
  // written; each once.
  std::vector<std::string> warnings;
};
// Every node, component and asset with every stored field.
SavedScene saveScene(const Scene& scene);

}  // namespace engine
