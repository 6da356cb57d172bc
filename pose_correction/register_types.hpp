#pragma once

namespace pose_correction {

// Registers every pose-correction component type for scene files.
void registerPoseCorrectionTypes();

}  // namespace pose_correction
