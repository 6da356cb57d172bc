#include "engine_interface/core/scene.hpp"

#include <functional>

#include "engine_interface/core/engine.hpp"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {
  root_.reset(new Node());
  root_->name_ = name_;
  root_->scene_ = this;
  root_->isSceneRoot_ = true;
  root_->worldDirty_ = false;
}

Scene::~Scene() {
  // Nodes hold components; free children before parents is not required, but
  // components must go before the nodes they point to.
  for (auto& n : nodes_) n->components_.clear();
}

Node& Scene::createNode(std::string name, Node* parent) {
  auto node = std::unique_ptr<Node>(new Node());
  Node& ref = *node;
  ref.name_ = std::move(name);
  ref.scene_ = this;
  nodes_.push_back(std::move(node));
  ref.setParentRaw(parent ? parent : root_.get());
  ref.activeInHierarchy_ = ref.parent_->activeInHierarchy_;
  return ref;
}

std::vector<Node*> Scene::rootNodes() const { return root_->children_; }

Node* Scene::find(std::string_view path) const { return root_->findChild(path); }

std::vector<Node*> Scene::allNodes() const {
  std::vector<Node*> out;
  std::function<void(Node*)> walk = [&](Node* n) {
    out.push_back(n);
    for (Node* c : n->children_) walk(c);
  };
  for (Node* top : root_->children_) walk(top);
  return out;
}

Asset& Scene::addAsset(const AssetKind& kind, std::string name) {
  assets_.push_back(kind.create());
  assets_.back()->setName(std::move(name));
  return *assets_.back();
}

Asset* Scene::findAsset(std::string_view name, const std::type_info& wanted) const {
  Asset* any = nullptr;
  for (const auto& a : assets_) {
    if (a->name() != name) continue;
    const Asset& asset = *a;
    if (typeid(asset) == wanted) return a.get();
    if (!any) any = a.get();
  }
  return any;
}

}  // namespace engine
