// A virtual camera: late in every frame it keeps its node at an offset from the
// follow target, in that target's frame, and turns it toward the look-at
// target. Either target may be absent; the enabled switch stops it.
#pragma once

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/object.hpp"

namespace engine {

class VirtualCamera : public Component {
 public:
  Ref<Node> follow;
  Ref<Node> lookAt;
  Vec3 followOffset{0, 2, -5};  // along the follow target's own axes, unscaled

  static void reflect(TypeBuilder<VirtualCamera>& t);
  void lateUpdate() override;
};

}  // namespace engine
