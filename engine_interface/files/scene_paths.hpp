// How scene files, references and the configuration panel name nodes and
// components.
//
// A node path is one step per node from the top level down, joined by '/',
// read by Node::findChild: a step is a node's name, or "name[n]" for the
// n-th (from 0) of several siblings of that name. A plain name shared by
// siblings names the first node, in hierarchy order, that has the rest of the
// path, as paths always have. A component path is "node/path:Type": the first
// component on that node whose type is Type or derives from it. The node part
// ends at the last ':'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/node.hpp"

namespace engine {

// `root` is the scene's root node, or the node that stands for it.
Node* findNodeAt(const Node& root, std::string_view path);
// The path below `root` closest to `path`, for error messages.
std::string nearestNodePath(const Node& root, std::string_view path);

// Writes the paths that name exactly their node or component: a step is the
// node's name where no sibling shares it, so such paths read as they always
// have, and "name[n]" where siblings do. A parent's children are counted once,
// when a path first passes through it, so each path costs its own length.
class PathWriter {
 public:
  // Why a written path reloads to another object or to none.
  enum class Miss {
    None,
    Outside,     // not below the root, the root itself, or pending destruction
    Unreadable,  // a name on the way holds '/', or its "name[n]" is a sibling's name
    Shadowed,    // an earlier component on its node reads as the same type
  };
  struct Written {
    std::string path;
    Miss miss = Miss::None;
  };

  // With `savedOnly`, nodes pending destruction are left out of the count of
  // siblings, as the saver leaves them out of the file.
  explicit PathWriter(const Node& root, bool savedOnly = false)
      : root_(root), savedOnly_(savedOnly) {}

  Written node(const Node& node);
  // "node/path:Type".
  Written component(const Component& component);

 private:
  // The ordinal of each child that shares its name with a counted sibling;
  // kUnreadable where that step would read as a sibling's own name.
  using Ordinals = std::unordered_map<const Node*, int>;
  static constexpr int kUnreadable = -1;
  const Ordinals& ordinalsUnder(const Node& parent);

  const Node& root_;
  bool savedOnly_;
  std::unordered_map<const Node*, Ordinals> ordinals_;
};

struct ComponentPathParts {
  std::string_view node;
  std::string_view type;  // with anything after it, such as the panel's ".field"
};
std::optional<ComponentPathParts> splitComponentPath(std::string_view text);

// The parts of a path below a component or node, split at each '.':
// "curve.show.Hips" gives "curve", "show", "Hips".
std::vector<std::string_view> splitAtDots(std::string_view text);
// True for a part that reads as an array index (digits only, short enough).
bool isIndex(std::string_view part);

// The first component on `node` whose type is `type` or derives from it.
Component* findComponentOfType(const Node& node, const TypeInfo& type);
// The component that "node/path:Type" names below `root`, or nullptr.
Component* findComponentAt(const Node& root, std::string_view text);

}  // namespace engine
