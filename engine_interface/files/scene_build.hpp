// Building a scene from its plan, in two passes: first every node, component
// and asset is created (components with their constructor's defaults), then
// the stored values are filled in, so references can name anything in the
// scene whatever its place in the file.
#pragma once

#include "engine_interface/core/scene.hpp"
#include "engine_interface/files/scene_plan.hpp"

namespace engine {

// Builds a checked `plan` in `scene`: its top-level nodes go under `top`, or
// to the top level when null. Throws LoadError for a value that does not fit
// its field; references resolve among the nodes built under `top`.
void buildPlan(const ScenePlan& plan, Scene& scene, Node* top);

// Builds `plan` once into a scratch scene that never runs, so that every
// stored value and reference is checked before anything starts. Fields left
// in the file's `text` are read from it there, once: the plan keeps what
// they loaded for every later build. Throws LoadError on the first problem;
// false when such fields are not plain after all.
[[nodiscard]] bool checkPlan(ScenePlan& plan, std::string_view text = {});

}  // namespace engine
