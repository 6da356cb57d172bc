// Readings: the values that scene-runner's --print and --watch show, by path.
//
//   "Hero/Hips.position"               a node's state (the node readings table)
//   "Row/Button[1].position"           the same, of the second child of Row
//                                       named "Button" (scene_paths.hpp)
//   "Hero:RecordNPlay.samples"          a component field, through holders and
//                                       array indices, as the panel reads it
//   "Hero:Animator.layers.0.state"      a component's live state: every
//                                       component's "enabled", the animator's
//                                       and the mesh renderer's readings
//   "@debugLines"                       the debug lines drawn in the last frame
//
// A reading that gives an object or a list may be followed by member names or
// indices, each after a '.'. A path with a ':' is a component path; one
// without is a node path up to the first '.' after its last '/'.
#pragma once

#include <string_view>

#include "engine_interface/core/engine.hpp"

namespace engine {

// The value as JSON, vectors and quaternions as lists of numbers. Throws
// PanelError naming the path, what was missing and the nearest valid name.
Json readValue(Engine& engine, std::string_view path);

}  // namespace engine
