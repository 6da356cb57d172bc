/*
 * Looks up live objects by path for callers that need a reference or an exception: the component
 * lookup starts with the node lookup, so it meets the same refusals before it looks at types.
 */
#include "engine_interface/files/live_lookup.hpp"

#include <stdexcept>
#include <string>

#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/scene_paths.hpp"

namespace engine {

Node& liveNode(Engine& engine, std::string_view path) {
  if (!engine.hasScene()) throw std::runtime_error("no scene is loaded");
  const Node& root = engine.activeScene().root();
  Node* node = findNodeAt(root, path);
  if (!node)
    throw std::runtime_error("no node " + quoteShort(path) + " in scene '" +
                             cutShort(engine.activeScene().name()) + "'" +
                             nearestNote(nearestNodePath(root, path)));
  if (node->destroyRequested())
    throw std::runtime_error("node " + quoteShort(path) + " has been destroyed");
  return *node;
}

Component& liveComponent(Engine& engine, std::string_view nodePath, const TypeInfo& type) {
  Node& node = liveNode(engine, nodePath);
  // A component already asked to be destroyed is skipped, so it too ends in the message below.
  Component* component = findComponentOfType(node, type);
  if (!component)
    throw std::runtime_error("node " + quoteShort(nodePath) + " has no " + type.name +
                             " component");
  return *component;
}

}  // namespace engine
