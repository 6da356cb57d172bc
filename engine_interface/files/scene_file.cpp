#include "engine_interface/files/scene_file.hpp"

#include <memory>
#include <utility>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/scene_build.hpp"

namespace engine {

namespace {

bool isBuildList(const Json& doc) { return doc.is_object() && doc.contains("scenes"); }

SceneSource sourceFrom(Json doc, const std::string& file) {
  if (isBuildList(doc)) throw LoadError(file + ": is a build list where a scene file was expected");
  auto plan = std::make_shared<const ScenePlan>(
      planScene(doc, file, std::filesystem::path(file).stem().string()));
  checkPlan(*plan);
  return {plan->name, [plan](Scene& scene) { buildPlan(*plan, scene, nullptr); }};
}

void addBuildList(const Json& doc, const std::filesystem::path& list,
                  std::vector<SceneSource>& out) {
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
        out.push_back(sourceFrom(readJsonFile(file), file.string()));
      });
  });
}

}  // namespace

SceneSource readScene(std::string_view text, const std::string& file) {
  return sourceFrom(parseJson(text, file), file);
}

SceneSource loadSceneFile(const std::filesystem::path& file) {
  return sourceFrom(readJsonFile(file), file.string());
}

std::vector<SceneSource> loadBuildList(const std::vector<std::filesystem::path>& files) {
  std::vector<SceneSource> out;
  for (const auto& file : files) {
    Json doc = readJsonFile(file);
    if (isBuildList(doc))
      addBuildList(doc, file, out);
    else
      out.push_back(sourceFrom(std::move(doc), file.string()));
  }
  return out;
}

}  // namespace engine
