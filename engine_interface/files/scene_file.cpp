#include "engine_interface/files/scene_file.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "engine_interface/core/json_quick_parse.hpp"
#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/scene_build.hpp"

namespace engine {

namespace {

bool isBuildList(const Json& doc) { return doc.is_object() && doc.contains("scenes"); }

SceneSource sourceOf(std::shared_ptr<const ScenePlan> plan) {
  return {plan->name, [plan](Scene& scene) { buildPlan(*plan, scene, nullptr); }};
}

std::string sceneName(const std::string& file) {
  return std::filesystem::path(file).stem().string();
}

SceneSource sourceFrom(Json doc, const std::string& file) {
  if (isBuildList(doc)) throw LoadError(file + ": is a build list where a scene file was expected");
  ScenePlan plan = planScene(doc, file, sceneName(file));
  checkPlan(plan);
  return sourceOf(std::make_shared<const ScenePlan>(std::move(plan)));
}

// A scene whose text is plain, read with its fields left in the text, so a
// take's numbers go straight from the text into their fields. Empty for a
// build list, for text that is not plain and for any refused scene: those are
// read again through parseJson, whose results and error texts are the ones
// given.
std::optional<SceneSource> quickSource(std::string_view text, const std::string& file) {
  RawValues raw;
  std::optional<Json> doc = quickParseJson(text, "fields", raw);
  if (!doc || isBuildList(*doc)) return std::nullopt;
  try {
    ScenePlan plan = planScene(*doc, file, sceneName(file), text, raw);
    if (!raw.empty()) return std::nullopt;  // a fields object outside any component or asset
    checkPlan(plan, text);
    return sourceOf(std::make_shared<const ScenePlan>(std::move(plan)));
  } catch (const LoadError&) {
  } catch (const NotPlainJson&) {
  }
  return std::nullopt;
}

void addBuildList(const Json& doc, const std::filesystem::path& list, std::vector<SceneSource>& out,
                  std::vector<std::filesystem::path>* entries) {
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
        out.push_back(readScene(readJsonText(file), file.string()));
        if (entries) entries->push_back(file);
      });
  });
}

}  // namespace

SceneSource readScene(std::string_view text, const std::string& file) {
  if (auto quick = quickSource(text, file)) return std::move(*quick);
  return sourceFrom(parseJson(text, file), file);
}

SceneSource loadSceneFile(const std::filesystem::path& file) {
  return readScene(readJsonText(file), file.string());
}

std::vector<SceneSource> loadBuildList(const std::vector<std::filesystem::path>& files,
                                       std::vector<std::filesystem::path>* entries) {
  std::vector<SceneSource> out;
  for (const auto& file : files) {
    const std::string text = readJsonText(file);
    if (auto quick = quickSource(text, file.string())) {
      out.push_back(std::move(*quick));
      continue;
    }
    Json doc = parseJson(text, file.string());
    if (isBuildList(doc))
      addBuildList(doc, file, out, entries);
    else
      out.push_back(sourceFrom(std::move(doc), file.string()));
  }
  return out;
}

}  // namespace engine
