// A loaded scene: its nodes, under one hidden root, and its assets.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/node.hpp"
#include "engine_interface/core/object.hpp"

namespace engine {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  // A new node at the end of `parent`'s children (top level when null), at
  // the parent's origin.
  Node& createNode(std::string name, Node* parent = nullptr);
  std::vector<Node*> rootNodes() const;
  // "A/B/C" from the top level, read as Node::findChild reads a path;
  // nullptr when no node matches.
  Node* find(std::string_view path) const;
  // Every node in hierarchy order (depth first, child order).
  std::vector<Node*> allNodes() const;

  template <class T>
  T& addAsset(std::string name) {
    auto asset = std::make_unique<T>();
    asset->setName(std::move(name));
    T& ref = *asset;
    assets_.push_back(std::move(asset));
    return ref;
  }
  Asset& addAsset(const AssetKind& kind, std::string name);
  // Exact type first, then any asset of that name.
  Asset* findAsset(std::string_view name, const std::type_info& wanted) const;
  template <class T>
  T* findAsset(std::string_view name) const {
    return dynamic_cast<T*>(findAsset(name, typeid(T)));
  }
  const std::vector<std::unique_ptr<Asset>>& assets() const { return assets_; }

  Node& root() const { return *root_; }

 private:
  friend class Engine;
  friend class Node;
  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::unique_ptr<Node> root_;
  std::vector<std::unique_ptr<Node>> nodes_;
  std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace engine
