/*
 * Translates between paths in text and the nodes and components of a tree, in both directions.
 * Reading splits the text and searches below a given root; PathWriter climbs from an object to its
 * root and joins the names back down. Siblings that share a name are told apart by ordinals, and a
 * path that would not lead back to its object is marked with a Miss instead of failing.
 */
#include "engine_interface/files/scene_paths.hpp"

#include <algorithm>
#include <cctype>
#include <functional>

#include "engine_interface/core/scene.hpp"

namespace engine {

namespace {

// The node whose children hold `node`: its parent, or for a top-level node
// the scene's root; nullptr for the scene's root.
const Node* holderOf(const Node& node) {
  if (const Node* parent = node.parent()) return parent;
  const Node& sceneRoot = node.scene().root();
  return &node == &sceneRoot ? nullptr : &sceneRoot;
}

}  // namespace

Node* findNodeAt(const Node& root, std::string_view path) { return root.findChild(path); }

// Writes the path of every node below the root to compare them, a cost that suits a failed lookup.
std::string nearestNodePath(const Node& root, std::string_view path) {
  PathWriter writer(root);
  std::vector<std::string> paths;
  std::function<void(const Node&)> walk = [&](const Node& n) {
    for (const Node* child : n.children()) {
      paths.push_back(writer.node(*child).path);
      walk(*child);
    }
  };
  walk(root);
  return nearestName(path, paths);
}

const PathWriter::Ordinals& PathWriter::ordinalsUnder(const Node& parent) {
  const auto [at, fresh] = ordinals_.try_emplace(&parent);
  Ordinals& ordinals = at->second;
  if (!fresh) return ordinals;
  const auto counted = [this](const Node* c) { return !savedOnly_ || !c->destroyRequested(); };
  std::unordered_map<std::string_view, int> named;
  for (const Node* c : parent.children())
    if (counted(c)) ++named[c->name()];
  // When the sizes match, each child is counted and has a name of its own, so bare names are
  // enough and the map stays empty.
  if (named.size() == parent.children().size()) return ordinals;
  std::unordered_map<std::string_view, int> next;
  for (const Node* c : parent.children()) {
    if (!counted(c) || named[c->name()] < 2) continue;
    const int ordinal = next[c->name()]++;
    const std::string step = indexedStep(c->name(), ordinal);
    // An ordinal step that equals a sibling's real name would be ambiguous, so that node is marked
    // as having no readable path.
    ordinals[c] = named.contains(step) ? kUnreadable : ordinal;
  }
  return ordinals;
}

PathWriter::Written PathWriter::node(const Node& node) {
  std::vector<const Node*> chain;
  // Running out of holders, or meeting a node due for destruction under savedOnly_, puts the node
  // outside what this writer can name.
  for (const Node* n = &node; n != &root_; n = holderOf(*n)) {
    if (!n || (savedOnly_ && n->destroyRequested())) return {node.path(), Miss::Outside};
    chain.push_back(n);
  }
  if (chain.empty()) return {node.path(), Miss::Outside};
  Written out;
  for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
    // A name holding '/' cannot be told from two steps, so the path is still written but marked
    // Unreadable.
    const std::string& name = (*n)->name();
    if (n != chain.rbegin()) out.path += '/';
    if (name.find('/') != std::string::npos) out.miss = Miss::Unreadable;
    const Ordinals& ordinals = ordinalsUnder(*holderOf(**n));
    const auto shared = ordinals.find(*n);
    if (shared == ordinals.end()) {
      out.path += name;
    } else if (shared->second == kUnreadable) {
      out.path += name;
      out.miss = Miss::Unreadable;
    } else {
      out.path += indexedStep(name, shared->second);
    }
  }
  return out;
}

PathWriter::Written PathWriter::component(const Component& component) {
  Written out = node(component.node());
  out.path += ':';
  out.path += component.typeName();
  if (savedOnly_ && component.destroyRequested()) out.miss = Miss::Outside;
  if (out.miss != Miss::None) return out;
  // The path gives only a type and a reader takes the first match, so a second component of the
  // same type is Shadowed.
  const TypeInfo* type = TypeRegistry::global().find(component.typeName());
  if (!type || findComponentOfType(component.node(), *type) != &component)
    out.miss = Miss::Shadowed;
  return out;
}

std::optional<ComponentPathParts> splitComponentPath(std::string_view text) {
  // The last colon splits, so node names may hold colons: "a:b:Slope" gives "a:b" and "Slope".
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return ComponentPathParts{text.substr(0, colon), text.substr(colon + 1)};
}

std::vector<std::string_view> splitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const auto dot = text.find('.', start);
    // With no further dot the count is huge and substr stops at the end of the text; "a..b" gives
    // an empty middle part.
    parts.push_back(text.substr(start, dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

bool isIndex(std::string_view part) {
  // Under ten digits, the number fits in 32 bits.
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

}  // namespace engine
