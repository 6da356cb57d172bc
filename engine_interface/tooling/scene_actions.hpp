// The input script's scene actions, which steer nodes, components and
// animators as the scene view, the configuration panel, a button or an
// animation event would:
//   {"action": "move", "path": "Curve/Hips/12", "position": [0, 1, 0], "space": "world"}
//   {"action": "call", "path": "Hero:RecordNPlay", "method": "nextFrame"}
//   {"action": "destroy" | "activate" | "deactivate", "path": "Hero/Prop"}
//   {"action": "enable" | "disable", "path": "Hero:Animator"}
//   {"action": "play", "path": "Hero:Animator", "state": "Walk", "layer": 0, "normalizedTime": 0.5}
// Types, methods and arguments are checked when the script is read; nodes,
// components and animator states when the action is due. docs/scene-format.md
// has the details.
#pragma once

namespace engine {

void registerSceneInputActions();

}  // namespace engine
