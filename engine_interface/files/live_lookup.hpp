// Finding the node or component that a script or a reading names, in the
// active scene as it stands at that moment. Each failure throws
// std::runtime_error saying what was missing, with the nearest valid name
// when one is near.
#pragma once

#include <string_view>

#include "engine_interface/core/engine.hpp"

namespace engine {

// A node at `path` that is not being destroyed.
Node& liveNode(Engine& engine, std::string_view path);

// The first component of `type` (or a type derived from it) on the node at
// `nodePath`.
Component& liveComponent(Engine& engine, std::string_view nodePath, const TypeInfo& type);

}  // namespace engine
