// The standard humanoid rig: all 55 humanoid bones as nodes named after their
// bones, in a hanging-arms rest pose with identity local rotations, the hips
// 1 unit above the character's origin and the feet on it. Faces +Z.
#pragma once

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/node.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

struct HumanoidRigOptions {
  bool upperChest = true;
  bool toes = true;
  bool fingers = true;
};

// Builds the bones under `character` and returns the hips. A left-out bone's
// children hang from its parent, at the same rest positions.
Node& buildHumanoidRig(Node& character, const HumanoidRigOptions& options = {});

// Builds the standard rig under its node on waking, unless the node already
// has a "Hips" child (a saved or cloned character), and rebinds an animator
// on the node.
class HumanoidRig : public Component {
 public:
  bool upperChest = true;
  bool toes = true;
  bool fingers = true;

  static void reflect(TypeBuilder<HumanoidRig>& t);
  void awake() override;
};

}  // namespace engine
