// What the two-slot blend drivers share: they always blend the fixer's sets 0
// (weight 0) and 1 (weight 1), place the hips at the blended root offset as a
// world position and multiply the 22 blended body-bone offsets onto the
// animated local rotations. Fingers and the fixer's mode flags play no part;
// bones that are not bound are skipped.
#pragma once

#include "pose_correction/blend_driver.hpp"

namespace pose_correction {

class TwoSlotBlend : public BlendDriver {
 protected:
  // From switching the fixer's application off to the last bone, with the
  // curve read at `curveTime`. A fixer with fewer than two sets, or `curve`
  // without `aBlend`, faults before anything is written.
  void blendFirstTwoSets(pose_correction::fixerANM& fixer, float curveTime);
};

}  // namespace pose_correction
