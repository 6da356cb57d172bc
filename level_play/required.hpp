// Lookups of components that the scene must provide; a missing one raises an
// engine::Fault that names the component and the node.
#pragma once

#include "engine_interface/core/node.hpp"

namespace level_play {

// The first T on `node` or its active descendants.
template <class T>
T& requireInChildren(const engine::Node& node) {
  if (T* found = node.getComponentInChildren<T>()) return *found;
  engine::raiseFault("no " + engine::typeOf<T>().name + " on \"" + node.path() + "\" or below it");
}

}  // namespace level_play
