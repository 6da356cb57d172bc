/*
 * Counts a medium impact first, then logs it for debugging.
 */
#include "engine_interface/services/haptics.hpp"

namespace engine {

void Haptics::mediumImpact() {
  ++mediumImpacts_;
  engine_.log().debug("Haptic: medium impact");
}

}  // namespace engine
