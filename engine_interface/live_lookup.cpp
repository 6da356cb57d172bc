/*
 * Turns a textual path into a reference to a live node or to one of its components, throwing
 * std::runtime_error with a readable message at the first step that fails, so callers never handle
 * null.
 */
#include "engine_interface/live_lookup.hpp"

#include <stdexcept>
#include <string>

#include "engine_interface/quote.hpp"
#include "engine_interface/scene_paths.hpp"

namespace engine {

Node& liveNode(Engine& engine, std::string_view path) {
  if (!engine.hasScene()) throw std::runtime_error("no scene is loaded");
  const Node& root = engine.activeScene().root();
  Node* node = findNodeAt(root, path);
  if (!node)
    throw std::runtime_error("no node " + quote(path) + " in scene '" +
                             shortForm(engine.activeScene().name()) +
                             "' (nearest: " + quote(nearestNodePath(root, path)) + ")");
  // A node marked for destruction can still be found by path, so it is refused here, which covers
  // the component lookup too.
  if (node->destroyRequested())
    throw std::runtime_error("node " + quote(path) + " has been destroyed");
  return *node;
}

Component& liveComponent(Engine& engine, std::string_view nodePath, const TypeInfo& type) {
  Node& node = liveNode(engine, nodePath);
  Component* component = findComponentOfType(node, type);
  if (!component)
    throw std::runtime_error("node " + quote(nodePath) + " has no " + type.name + " component");
  return *component;
}

}  // namespace engine
