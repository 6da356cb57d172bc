#include "engine_interface/files/scene_file.hpp"

#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/scene_build.hpp"

namespace engine {

namespace {

bool isBuildList(const Json& doc) { return doc.is_object() && doc.contains("scenes"); }

std::string sceneName(const std::string& file) {
  return std::filesystem::path(file).stem().string();
}

SceneSource sourceOf(ScenePlan plan) {
  auto kept = std::make_shared<const ScenePlan>(std::move(plan));
  return {kept->name, [kept](Scene& scene) { buildPlan(*kept, scene, nullptr); }};
}

// A scene's route through the loader, for plain text (what the saver
// writes): the plan is read straight from the text, leaving each "fields"
// object in it; the check build reads those fields from the text and keeps
// what they loaded. Empty for a build list, for text outside the plain
// subset and for a scene that is refused.
std::optional<SceneSource> readPlain(std::string_view text, const std::string& file) {
  std::optional<ScenePlan> plan = planPlainScene(text, file, sceneName(file));
  if (!plan) return std::nullopt;
  try {
    if (!checkPlan(*plan, text)) return std::nullopt;
    return sourceOf(std::move(*plan));
  } catch (const LoadError&) {
    return std::nullopt;
  }
}

// The same for any text, with the general parser: its values and its
// refusals are the ones given, so a plain scene that readPlain refused is
// refused here with the same text, a syntax error before any value.
SceneSource readGeneral(Json doc, std::string_view text, const std::string& file) {
  if (isBuildList(doc)) throw LoadError(file + ": is a build list where a scene file was expected");
  ScenePlan plan = planScene(doc, file, sceneName(file), text);
  doc = Json();
  [[maybe_unused]] const bool plain = checkPlan(plan, text);  // no text is left to read
  return sourceOf(std::move(plan));
}

// The scenes a build list names, each distinct file read once however often
// it is named; every entry is still checked for naming a scene file.
class BuildListReader {
 public:
  // `entries`, when given, gets the scene file of each entry of a list.
  explicit BuildListReader(std::vector<std::filesystem::path>* entries) : entries_(entries) {}

  void add(const std::filesystem::path& file, std::vector<SceneSource>& out) {
    if (const auto read = byFile_.find(identity(file)); read != byFile_.end()) {
      out.push_back(read->second);
      return;
    }
    const std::string text = readJsonText(file);
    std::optional<SceneSource> scene = readPlain(text, file.string());
    if (!scene) {
      Json doc = parseJson(text, file.string());
      if (isBuildList(doc)) {
        addList(doc, file, out);
        return;
      }
      scene = readGeneral(std::move(doc), text, file.string());
    }
    byFile_.emplace(identity(file), *scene);
    out.push_back(std::move(*scene));
  }

 private:
  // The file an entry names, whatever the spelling; each spelling is looked
  // up once.
  const std::string& identity(const std::filesystem::path& file) {
    auto known = identities_.find(file.string());
    if (known == identities_.end()) {
      std::error_code ec;
      const auto canonical = std::filesystem::weakly_canonical(file, ec);
      known = identities_.emplace(file.string(), (ec ? file : canonical).string()).first;
    }
    return known->second;
  }

  void addList(const Json& doc, const std::filesystem::path& list, std::vector<SceneSource>& out) {
    LoadContext ctx;
    ctx.file = list.string();
    checkKeys(doc, {"scenes"}, "a build list", ctx);
    ctx.at("scenes", [&] {
      const Json& scenes = doc["scenes"];
      if (!scenes.is_array()) detail::wrongKind(ctx, "an array of scene file names", scenes);
      if (scenes.empty()) ctx.fail("the build list names no scene file");
      for (std::size_t i = 0; i < scenes.size(); ++i)
        ctx.at(std::to_string(i), [&] {
          if (!scenes[i].is_string()) detail::wrongKind(ctx, "a scene file name", scenes[i]);
          const auto file = list.parent_path() / scenes[i].get<std::string>();
          std::error_code ec;
          if (!std::filesystem::is_regular_file(file, ec))
            ctx.fail("no scene file " + quoteShort(file.string(), 200));
          addScene(file, out);
          if (entries_) entries_->push_back(file);
        });
    });
  }

  // An entry of a list: a scene file, never another list.
  void addScene(const std::filesystem::path& file, std::vector<SceneSource>& out) {
    const std::string& key = identity(file);
    auto read = byFile_.find(key);
    if (read == byFile_.end())
      read = byFile_.emplace(key, readScene(readJsonText(file), file.string())).first;
    out.push_back(read->second);
  }

  std::vector<std::filesystem::path>* entries_;
  std::map<std::string, std::string> identities_;
  std::map<std::string, SceneSource> byFile_;
};

}  // namespace

SceneSource readScene(std::string_view text, const std::string& file) {
  if (auto plain = readPlain(text, file)) return std::move(*plain);
  return readGeneral(parseJson(text, file), text, file);
}

SceneSource loadSceneFile(const std::filesystem::path& file) {
  return readScene(readJsonText(file), file.string());
}

std::vector<SceneSource> loadBuildList(const std::vector<std::filesystem::path>& files,
                                       std::vector<std::filesystem::path>* entries) {
  std::vector<SceneSource> out;
  BuildListReader reader(entries);
  for (const auto& file : files) reader.add(file, out);
  return out;
}

}  // namespace engine
