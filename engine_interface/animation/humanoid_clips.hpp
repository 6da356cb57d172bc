// The built-in humanoid clips, made in code for the standard rig: a walk
// cycle that moves the root forward and an idle.
#pragma once

#include <string>

#include "engine_interface/animation/clip.hpp"
#include "engine_interface/core/scene.hpp"

namespace engine {

inline constexpr const char* kHumanoidWalk = "humanoidWalk";
inline constexpr const char* kHumanoidIdle = "humanoidIdle";

// A 1 s looping walk that moves the root 1.4 units forward per cycle.
void makeHumanoidWalk(Clip& clip);
// A 2 s looping idle in place.
void makeHumanoidIdle(Clip& clip);

// Fills a clip that names a built-in one in its `builtin` field (events are
// kept); false when that name is unknown. A clip without one is left as it is.
bool expandBuiltinClip(Clip& clip);

// A scene asset holding the named built-in clip.
Clip& addBuiltinClip(Scene& scene, std::string assetName, const std::string& builtin);

}  // namespace engine
