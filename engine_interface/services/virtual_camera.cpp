/*
 * Places and turns the camera's node from its two targets.
 */
#include "engine_interface/services/virtual_camera.hpp"

#include "engine_interface/core/node.hpp"

namespace engine {

void VirtualCamera::reflect(TypeBuilder<VirtualCamera>& t) {
  t.field("follow", &VirtualCamera::follow)
      .field("lookAt", &VirtualCamera::lookAt)
      .field("followOffset", &VirtualCamera::followOffset);
}

// Moves before turning, so that the node faces the look-at target from its new position.
void VirtualCamera::lateUpdate() {
  if (Node* target = follow.get())
    node().setPosition(target->position() + rotate(target->rotation(), followOffset));
  if (Node* target = lookAt.get()) node().lookAt(*target);
}

}  // namespace engine
