/*
 * Turns a parsed scene document into a ScenePlan in one descent: planScene reads the scene's own
 * members, then hands each asset to planAsset and each top-level node to planNode, which calls
 * itself for children and planComponent for components. One LoadContext goes through all of them,
 * and its `at` wraps each step down, so a failure can tell where in the document it arose. Type
 * and kind names are resolved to registry entries here, while "fields" values are moved out
 * unread, which leaves the document without them afterwards.
 */
#include "engine_interface/files/scene_plan.hpp"

#include <map>
#include <utility>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"

namespace engine {

namespace {

template <class T>
T read(const Json& j, LoadContext& ctx) {
  T value{};
  valueKind<T>().load(&value, j, ctx);
  return value;
}

// Runs `each` on every element of the array at `key`, if given.
template <class F>
void forEachIn(Json& object, const char* key, LoadContext& ctx, F&& each) {
  // A missing list counts as an empty one.
  if (!object.contains(key)) return;
  ctx.at(key, [&] {
    Json& list = object[key];
    // Checked before size(), which for an object counts its members and for a number gives 1.
    if (!list.is_array()) detail::wrongKind(ctx, "an array", list);
    for (std::size_t i = 0; i < list.size(); ++i) ctx.at(std::to_string(i), [&] { each(list[i]); });
  });
}

// Without the key `out` keeps what it held, which is how the defaults in the plan structs survive:
// a node with no "tag" stays "Untagged". A key given as null is not missing and goes to read().
template <class T>
void readOptional(const Json& object, const char* key, T& out, LoadContext& ctx) {
  if (object.contains(key)) ctx.at(key, [&] { out = read<T>(object[key], ctx); });
}

std::string readName(const Json& object, const std::string& what, LoadContext& ctx) {
  if (!object.contains("name")) ctx.fail(what + " needs a \"name\"");
  std::string name;
  readOptional(object, "name", name, ctx);
  return name;
}

// The fields of a component or asset, moved out of the document.
template <class Plan>
void takeFields(Json& j, Plan& plan) {
  // A component or asset without "fields" gets an empty object, the same as one that gives {}.
  plan.fields = j.contains("fields") ? std::move(j["fields"]) : Json::object();
}

ComponentPlan planComponent(Json& j, LoadContext& ctx) {
  checkKeys(j, kComponentKeys, "a component", ctx);
  if (!j.contains("type")) ctx.fail("a component needs a \"type\"");
  ComponentPlan plan;
  plan.pointer = ctx.pointer;
  ctx.at("type", [&] {
    const auto name = read<std::string>(j["type"], ctx);
    const TypeRegistry& registry = TypeRegistry::global();
    plan.type = registry.find(name);
    if (!plan.type)
      ctx.fail("unknown component type " + quoteShort(name) + nearestNote(registry.nearest(name)));
    // A type can be registered without a create function; creatableType in the plain-text planner
    // makes the same test, and the two must agree.
    if (!plan.type->create) ctx.fail("component type " + quoteShort(name) + " cannot be created");
  });
  readOptional(j, "enabled", plan.enabled, ctx);
  takeFields(j, plan);
  return plan;
}

NodePlan planNode(Json& j, int depth, LoadContext& ctx) {
  // Top-level nodes come in at depth 1, so 1000 levels are accepted and the 1001st is refused
  // before it recurses further.
  if (depth > kMaxNodeDepth)
    ctx.fail("nodes nest deeper than " + std::to_string(kMaxNodeDepth) + " levels");
  checkKeys(j, kNodeKeys, "a node", ctx);
  NodePlan plan;
  plan.name = readName(j, "a node", ctx);
  readOptional(j, "tag", plan.tag, ctx);
  readOptional(j, "active", plan.active, ctx);
  readOptional(j, "position", plan.position, ctx);
  if (j.contains("rotation")) {
    ctx.at("rotation", [&] {
      const Json& r = j["rotation"];
      // An object without "euler" falls to the quaternion reader. With "euler", plan.rotation
      // stays the identity and the angles stand in eulerAngles.
      if (r.is_object() && r.contains("euler")) {
        checkKeys(r, kRotationKeys, "a rotation", ctx);
        ctx.at("euler", [&] { plan.eulerAngles = read<Vec3>(r["euler"], ctx); });
      } else {
        plan.rotation = read<Quat>(r, ctx);
      }
    });
  }
  readOptional(j, "scale", plan.scale, ctx);
  forEachIn(j, "components", ctx,
            [&](Json& c) { plan.components.push_back(planComponent(c, ctx)); });
  forEachIn(j, "children", ctx,
            [&](Json& c) { plan.children.push_back(planNode(c, depth + 1, ctx)); });
  return plan;
}

// Where each (kind, name) pair was first declared.
using DeclaredAssets = std::map<std::pair<const AssetKind*, std::string>, std::string>;

AssetPlan planAsset(Json& j, DeclaredAssets& declared, LoadContext& ctx) {
  checkKeys(j, kAssetKeys, "an asset", ctx);
  AssetPlan plan;
  plan.pointer = ctx.pointer;
  plan.name = readName(j, "an asset", ctx);
  if (!j.contains("kind")) ctx.fail("an asset needs a \"kind\"");
  ctx.at("kind", [&] {
    const auto kind = read<std::string>(j["kind"], ctx);
    const AssetRegistry& registry = AssetRegistry::global();
    plan.kind = registry.find(kind);
    if (!plan.kind)
      ctx.fail("unknown asset kind " + quoteShort(kind) + nearestNote(kind, registry.names()));
  });
  // Needs the kind resolved, since names only have to differ within a kind. try_emplace leaves an
  // existing entry alone, so when /assets/3 repeats /assets/0 the message cites /assets/0.
  const auto [first, isNew] = declared.try_emplace({plan.kind, plan.name}, plan.pointer);
  if (!isNew)
    ctx.fail("a " + plan.kind->name + " named " + quoteShort(plan.name) +
             " is already declared at " + cutShort(first->second, kPointerShown));
  takeFields(j, plan);
  return plan;
}

}  // namespace

ScenePlan planScene(Json& doc, const std::string& file, const std::string& defaultName,
                    std::string_view text) {
  LoadContext ctx;
  ctx.file = file;
  ctx.text = text;
  checkKeys(doc, kSceneKeys, "a scene", ctx);
  ScenePlan plan;
  plan.file = file;
  plan.name = defaultName;
  readOptional(doc, "name", plan.name, ctx);
  // Lives for the whole list, so each asset is compared with all before it.
  DeclaredAssets declared;
  forEachIn(doc, "assets", ctx,
            [&](Json& a) { plan.assets.push_back(planAsset(a, declared, ctx)); });
  forEachIn(doc, "nodes", ctx, [&](Json& n) { plan.nodes.push_back(planNode(n, 1, ctx)); });
  return plan;
}

}  // namespace engine
