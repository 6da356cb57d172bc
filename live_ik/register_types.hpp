#pragma once

namespace live_ik {

// Registers every live IK and root-motion component type for scene files.
void registerLiveIkTypes();

}  // namespace live_ik
