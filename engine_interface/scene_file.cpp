/*
 * Reads scene files and build lists into SceneSource values, and writes a scene back as JSON.
 * Loading parses, plans and checks each file up front and defers building to the function stored
 * in the source, so a file that fails these checks does so before a scene is touched. Saving walks
 * the assets and then the node tree with one shared SaveContext, which turns references into paths
 * and collects warnings about ambiguous ones.
 */
#include "engine_interface/scene_file.hpp"

#include <memory>
#include <set>

#include "engine_interface/json_text.hpp"
#include "engine_interface/scene_build.hpp"
#include "engine_interface/scene_paths.hpp"

namespace engine {

namespace {

bool isBuildList(const Json& doc) { return doc.is_object() && doc.contains("scenes"); }

SceneSource sourceFrom(const Json& doc, const std::string& file) {
  // Also stops a build list from naming another build list, since its entries come through here
  // too.
  if (isBuildList(doc)) throw LoadError(file + ": is a build list where a scene file was expected");
  // The lambda shares ownership of the plan, so the plan lives as long as the source or any copy
  // of it.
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
    for (std::size_t i = 0; i < scenes.size(); ++i)
      ctx.at(std::to_string(i), [&] {
        if (!scenes[i].is_string()) detail::wrongKind(ctx, "a scene file name", scenes[i]);
        // Names are relative to the list's own folder: "levels/a.json" in "data/build.json"
        // becomes "data/levels/a.json". An absolute name replaces the folder.
        const auto file = list.parent_path() / scenes[i].get<std::string>();
        std::error_code ec;
        // With an error_code this returns false instead of throwing, so a path that cannot be
        // queried still gets the message below.
        if (!std::filesystem::is_regular_file(file, ec))
          ctx.fail("no scene file \"" + file.string() + "\"");
        out.push_back(sourceFrom(readJsonFile(file), file.string()));
      });
  });
}

// Writes references as paths, noting those that will reload elsewhere.
class ReferenceWriter {
 public:
  ReferenceWriter(const Scene& scene, std::vector<std::string>& warnings)
      : root_(scene.root()), warnings_(warnings) {}

  // The callbacks capture this, so the writer must outlive the context.
  SaveContext context() {
    SaveContext ctx;
    ctx.nodePath = [this](const Node& n) {
      std::string path = n.path();
      // Looks the path up again from the root: of two siblings both named "Lamp", at most one gets
      // itself back and a reference to the other is reported. The path is written either way.
      if (findNodeAt(root_, path) != &n) warnOnce("the node path \"" + path + "\"");
      return path;
    };
    ctx.componentPath = [this](const Component& c) {
      std::string path = componentPath(c);
      if (findComponentAt(root_, path) != &c) warnOnce("the component path \"" + path + "\"");
      return path;
    };
    return ctx;
  }

 private:
  void warnOnce(const std::string& what) {
    if (warned_.insert(what).second)
      warnings_.push_back("a reference is saved as " + what +
                          ", which names another object or none: names repeat or contain '/'");
  }
  const Node& root_;
  std::vector<std::string>& warnings_;
  std::set<std::string> warned_;
};

Json saveRotation(const Node& n, const SaveContext& ctx) {
  // Euler angles are saved as such when the node has them, because a quaternion cannot tell 730
  // degrees from 10.
  if (n.hasLocalEulerAngles()) {
    const Vec3 angles = n.localEulerAngles();
    return Json{{"euler", valueKind<Vec3>().save(&angles, ctx)}};
  }
  const Quat q = n.localRotation();
  return valueKind<Quat>().save(&q, ctx);
}

Json saveNode(const Node& n, const SaveContext& ctx) {
  const Vec3 position = n.localPosition(), scale = n.localScale();
  Json j = Json::object();
  j["name"] = n.name();
  j["tag"] = n.tag();
  j["active"] = n.activeSelf();
  j["position"] = valueKind<Vec3>().save(&position, ctx);
  j["rotation"] = saveRotation(n, ctx);
  j["scale"] = valueKind<Vec3>().save(&scale, ctx);
  Json components = Json::array();
  for (const auto& c : n.components()) {
    // Components waiting for destruction are left out, as are such nodes further down, so that a
    // load does not bring them back.
    if (c->destroyRequested()) continue;
    components.push_back({{"type", c->typeName()},
                          {"enabled", c->enabled()},
                          {"fields", saveComponentFields(*c, ctx)}});
  }
  j["components"] = std::move(components);
  Json children = Json::array();
  for (const Node* child : n.children())
    if (!child->destroyRequested()) children.push_back(saveNode(*child, ctx));
  j["children"] = std::move(children);
  return j;
}

Json saveAssets(const Scene& scene, const SaveContext& ctx, std::vector<std::string>& warnings) {
  Json assets = Json::array();
  std::set<std::pair<const AssetKind*, std::string>> written;
  for (const auto& a : scene.assets()) {
    const AssetKind* kind = AssetRegistry::global().kindOf(*a);
    if (!kind) {
      warnings.push_back("the asset \"" + a->name() + "\" is of no registered kind; not saved");
      continue;
    }
    // Keyed by kind and name, so the same name under two kinds is no clash. A duplicate is still
    // written after its warning.
    if (!written.insert({kind, a->name()}).second)
      warnings.push_back("two " + kind->name + " assets are named \"" + a->name() +
                         "\"; references reload to the first");
    // The cast to const void* yields the address of the most derived object, which can differ from
    // that of the base held in the list.
    assets.push_back(
        {{"name", a->name()},
         {"kind", kind->name},
         {"fields", saveHolderFields(*kind->fields, dynamic_cast<const void*>(a.get()), ctx)}});
  }
  return assets;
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
      out.push_back(sourceFrom(doc, file.string()));
  }
  return out;
}

SavedScene saveScene(const Scene& scene) {
  SavedScene saved;
  // Keeps a reference to saved.warnings, so reference and asset warnings land in one list in the
  // order found.
  ReferenceWriter references(scene, saved.warnings);
  const SaveContext ctx = references.context();
  Json doc = Json::object();
  doc["name"] = scene.name();
  doc["assets"] = saveAssets(scene, ctx, saved.warnings);
  Json nodes = Json::array();
  for (const Node* n : scene.rootNodes())
    if (!n->destroyRequested()) nodes.push_back(saveNode(*n, ctx));
  doc["nodes"] = std::move(nodes);
  saved.text = writeJson(doc);
  return saved;
}

}  // namespace engine
