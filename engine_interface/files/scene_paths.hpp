// How scene files, references and the configuration panel name nodes and
// components.
//
// A node path is the node names from the top level down joined by '/'. It
// names the first node, in hierarchy order, that has that path; a node whose
// name repeats a sibling's (or contains '/') cannot be named past the first.
// A component path is "node/path:Type": the first component on that node
// whose type is Type or derives from it. The node part ends at the last ':'.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/node.hpp"

namespace engine {

// `root` is the scene's root node, or the node that stands for it.
Node* findNodeAt(const Node& root, std::string_view path);
// The path of `node` below `root`.
std::string pathBelow(const Node& root, const Node& node);
// The path below `root` closest to `path`, for error messages.
std::string nearestNodePath(const Node& root, std::string_view path);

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
// "node/path:Type" for `component`, with the path from its scene's root.
std::string componentPath(const Component& component);

}  // namespace engine
