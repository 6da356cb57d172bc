#pragma once

namespace motion_recorder {

// Registers every motion-recorder component type for scene files.
void registerMotionRecorderTypes();

}  // namespace motion_recorder
