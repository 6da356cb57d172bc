#include "engine_interface/files/scene_build.hpp"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/core/field_loading.hpp"
#include "engine_interface/core/json_text.hpp"
#include "engine_interface/files/scene_paths.hpp"

namespace engine {

namespace {

struct Pending {
  Component* component;
  const ComponentPlan* plan;
};

void createNode(const NodePlan& plan, Scene& scene, Node* parent, std::vector<Pending>& pending) {
  Node& node = scene.createNode(plan.name, parent);
  node.setTag(plan.tag);
  node.setLocalPosition(plan.position);
  if (plan.eulerAngles)
    node.setLocalEulerAngles(*plan.eulerAngles);
  else
    node.restoreLocalRotation(plan.rotation);
  node.setLocalScale(plan.scale);
  for (const ComponentPlan& c : plan.components) {
    Component& component = node.addComponent(*c.type);
    component.setEnabled(c.enabled);
    pending.push_back({&component, &c});
  }
  for (const NodePlan& child : plan.children) createNode(child, scene, &node, pending);
  node.setActive(plan.active);
}

// The check's reading of the fields left in the text, kept in the plan; each
// entry is read once, by the first of the owners that share it.
struct TextReading {
  std::string_view text;
  std::vector<LoadedFields>& loaded;
  std::vector<bool> read;
};

// Where the fields of a planned component or asset come from in this build:
// their JSON value when the plan holds one; otherwise their text on the
// check's reading, and what a reading kept on every later build.
template <class Plan>
StoredFields storedFields(const Plan& p, const ScenePlan& plan, TextReading* reading) {
  if (!p.fieldsText) return {&p.fields, {}, nullptr, nullptr};
  const FieldsText& at = *p.fieldsText;
  if (reading && !reading->read[at.loaded]) {
    reading->read[at.loaded] = true;
    return {nullptr, reading->text.substr(at.from, at.size), &reading->loaded[at.loaded], nullptr};
  }
  return {nullptr, {}, nullptr, &plan.loaded[at.loaded]};
}

bool build(const ScenePlan& plan, Scene& scene, Node* top, TextReading* reading) {
  std::vector<std::pair<Asset*, const AssetPlan*>> assets;
  for (const AssetPlan& a : plan.assets) assets.emplace_back(&scene.addAsset(*a.kind, a.name), &a);
  std::vector<Pending> pending;
  for (const NodePlan& n : plan.nodes) createNode(n, scene, top, pending);

  const Node& root = top ? *top : scene.root();
  LoadContext ctx;
  ctx.file = plan.file;
  if (reading) ctx.text = reading->text;
  ctx.findNode = [&](std::string_view path) { return findNodeAt(root, path); };
  ctx.findComponent = [&](std::string_view text, const std::type_info&) {
    return findComponentAt(root, text);
  };
  ctx.findAsset = [&](std::string_view name, const std::type_info& wanted) {
    return scene.findAsset(name, wanted);
  };
  ctx.nearestNodePath = [&](std::string_view path) { return nearestNodePath(root, path); };

  for (const auto& [asset, a] : assets) {
    ctx.pointer = pointerTo(a->pointer, "fields");
    const FieldOwner owner = FieldOwner::of(*a->kind->fields, dynamic_cast<void*>(asset));
    if (!loadStoredFields(owner, storedFields(*a, plan, reading), ctx)) return false;
    if (a->kind->check) a->kind->check(*asset, ctx);
  }
  // One owner per component type, pointed at each of its components in turn:
  // a take's thousands of points list their type's fields once.
  std::unordered_map<const TypeInfo*, FieldOwner> owners;
  for (const Pending& p : pending) {
    const auto [known, isNew] = owners.try_emplace(&p.component->type());
    if (isNew) known->second = FieldOwner::of(*p.component);
    FieldOwner& owner = known->second;
    owner.address = static_cast<void*>(p.component);
    ctx.pointer.assign(p.plan->pointer).append("/fields");  // no string made per component
    if (!loadStoredFields(owner, storedFields(*p.plan, plan, reading), ctx)) return false;
  }
  return true;
}

}  // namespace

void buildPlan(const ScenePlan& plan, Scene& scene, Node* top) {
  // Only a reading of text can find it not plain, and the check did that.
  [[maybe_unused]] const bool built = build(plan, scene, top, nullptr);
}

bool checkPlan(ScenePlan& plan, std::string_view text) {
  // Components built under an inactive node never wake, so nothing runs.
  Engine scratch;
  Scene scene(scratch, plan.name, 0);
  Node& top = scene.createNode("");
  top.setActive(false);
  TextReading reading{text, plan.loaded, std::vector<bool>(plan.loaded.size())};
  return build(plan, scene, &top, &reading);
}

}  // namespace engine
