#include "engine_interface/files/scene_build.hpp"

#include <utility>
#include <vector>

#include "engine_interface/core/engine.hpp"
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

}  // namespace

void buildPlan(const ScenePlan& plan, Scene& scene, Node* top) {
  std::vector<std::pair<Asset*, const AssetPlan*>> assets;
  for (const AssetPlan& a : plan.assets) assets.emplace_back(&scene.addAsset(*a.kind, a.name), &a);
  std::vector<Pending> pending;
  for (const NodePlan& n : plan.nodes) createNode(n, scene, top, pending);

  const Node& root = top ? *top : scene.root();
  LoadContext ctx;
  ctx.file = plan.file;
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
    loadHolderFields(*a->kind->fields, dynamic_cast<void*>(asset), a->fields, ctx);
    if (a->kind->check) a->kind->check(*asset, ctx);
  }
  for (const Pending& p : pending) {
    ctx.pointer = pointerTo(p.plan->pointer, "fields");
    loadComponentFields(*p.component, p.plan->fields, ctx);
  }
}

void checkPlan(const ScenePlan& plan) {
  // Components built under an inactive node never wake, so nothing runs.
  Engine scratch;
  Scene scene(scratch, plan.name, 0);
  Node& top = scene.createNode("");
  top.setActive(false);
  buildPlan(plan, scene, &top);
}

}  // namespace engine
