/*
 * Owns a scene's nodes and assets, and links the nodes into a tree under a root kept apart from
 * the node list. Node storage is two parallel vectors, ids and owning pointers; freeing empties
 * slots, which are squeezed out once they outnumber the live ones.
 */
#include "engine_interface/core/scene.hpp"

#include <algorithm>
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
  for (auto& n : nodes_)
    if (n) n->components_.clear();
}

// Each node must be alive and listed once, since its id is read again in the loop after earlier
// entries are destroyed.
void Scene::freeNodes(std::vector<Node*> gone) {
  // In creation order, as the node list used to free them.
  std::sort(gone.begin(), gone.end(),
            [](const Node* a, const Node* b) { return a->instanceId() < b->instanceId(); });
  for (Node* n : gone) {
    // The binary search needs nodeIds_ ascending, which holds as long as nodes are appended with
    // rising ids. The root is not in the list, so it is skipped.
    const auto at = std::lower_bound(nodeIds_.begin(), nodeIds_.end(), n->instanceId());
    if (at == nodeIds_.end() || *at != n->instanceId()) continue;
    auto& slot = nodes_[static_cast<std::size_t>(at - nodeIds_.begin())];
    if (!slot) continue;
    slot.reset();
    ++freedSlots_;
  }
  constexpr std::size_t kFreedKept = 16;
  // Compacts only when more than 16 slots are empty and they outnumber the live ones: with 40
  // slots, 20 freed returns here and 21 goes on.
  if (freedSlots_ <= kFreedKept || freedSlots_ <= nodes_.size() - freedSlots_) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    if (!nodes_[i]) continue;
    // Moving entries down in order keeps the ids sorted and each id beside its node.
    nodes_[kept] = std::move(nodes_[i]);
    nodeIds_[kept] = nodeIds_[i];
    ++kept;
  }
  nodes_.resize(kept);
  nodeIds_.resize(kept);
  freedSlots_ = 0;
}

Node& Scene::createNode(std::string name, Node* parent) {
  auto node = std::unique_ptr<Node>(new Node());
  Node& ref = *node;
  ref.name_ = std::move(name);
  ref.scene_ = this;
  // Both vectors must grow together, because freeNodes uses a position in one as an index into the
  // other.
  nodeIds_.push_back(ref.instanceId());
  nodes_.push_back(std::move(node));
  ref.setParentRaw(parent ? parent : root_.get());
  ref.activeInHierarchy_ = ref.parent_->activeInHierarchy_;
  return ref;
}

std::vector<Node*> Scene::rootNodes() const { return root_->children_; }

Node* Scene::find(std::string_view path) const { return root_->findChild(path); }

// Lists parents before their children, depth first, without the scene root.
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

// An asset of exactly the wanted class wins; otherwise the first with that name is returned, so a
// non-null result may be of another class.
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
