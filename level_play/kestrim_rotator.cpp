/*
 * Adds a fixed step to the local Euler angles on each physics step, so the turning rate follows
 * the physics rate.
 */
#include "level_play/kestrim_rotator.hpp"

namespace level_play {

void KESTRIM_Rotator::reflect(engine::TypeBuilder<KESTRIM_Rotator>& t) {
  t.field("rotationSpeed", &KESTRIM_Rotator::rotationSpeed);
}

void KESTRIM_Rotator::fixedUpdate() {
  node().setLocalEulerAngles(node().localEulerAngles() + rotationSpeed);
}

}  // namespace level_play
