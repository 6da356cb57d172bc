/*
 * Lists the destruction counter and its trigger under the names reflection knows them by.
 */
#include "engine_interface/services/effects.hpp"

namespace engine {

void MeshDestruction::reflect(TypeBuilder<MeshDestruction>& t) {
  t.field("timesSetOff", &MeshDestruction::timesSetOff_, unstored())
      .method("setOff", &MeshDestruction::setOff);
}

}  // namespace engine
