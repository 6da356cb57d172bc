#include "engine_interface/files/scene_paths.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

namespace engine {

Node* findNodeAt(const Node& root, std::string_view path) { return root.findChild(path); }

std::string pathBelow(const Node& root, const Node& node) {
  std::string path = node.name();
  for (const Node* n = node.parent(); n && n != &root; n = n->parent())
    path = n->name() + "/" + path;
  return path;
}

std::string nearestNodePath(const Node& root, std::string_view path) {
  std::vector<std::string> paths;
  std::function<void(const Node&, const std::string&)> walk = [&](const Node& n,
                                                                  const std::string& prefix) {
    for (const Node* child : n.children()) {
      paths.push_back(prefix + child->name());
      walk(*child, paths.back() + "/");
    }
  };
  walk(root, "");
  return nearestName(path, paths);
}

std::optional<ComponentPathParts> splitComponentPath(std::string_view text) {
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return ComponentPathParts{text.substr(0, colon), text.substr(colon + 1)};
}

std::vector<std::string_view> splitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto dot = text.find('.', start);
    parts.push_back(text.substr(start, dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

bool isIndex(std::string_view part) {
  return !part.empty() && part.size() < 10 && std::all_of(part.begin(), part.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

Component* findComponentOfType(const Node& node, const TypeInfo& type) {
  for (const auto& c : node.components())
    if (!c->destroyRequested() && c->type().derivesFrom(type)) return c.get();
  return nullptr;
}

Component* findComponentAt(const Node& root, std::string_view text) {
  const auto parts = splitComponentPath(text);
  if (!parts) return nullptr;
  const Node* node = findNodeAt(root, parts->node);
  const TypeInfo* type = TypeRegistry::global().find(parts->type);
  return node && type ? findComponentOfType(*node, *type) : nullptr;
}

std::string componentPath(const Component& component) {
  return component.node().path() + ":" + std::string(component.typeName());
}

}  // namespace engine
