/*
 * Acts only on the runner's exit; the entry is handled by PlayerController, which triggers
 * targetAnim. The runner must carry an active TrailEffect, or a fault is raised.
 */
#include "level_play/sensor.hpp"

#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/rendering.hpp"
#include "level_play/required.hpp"

namespace level_play {

void Sensor::reflect(engine::TypeBuilder<Sensor>& t) { t.field("targetAnim", &Sensor::targetAnim); }

void Sensor::onTriggerExit(engine::Collider& other) {
  if (other.node().tag() == "Player")
    requireInChildren<engine::TrailEffect>(other.node()).emitting = false;
}

}  // namespace level_play
