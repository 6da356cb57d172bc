// A two-slot blend driver: the fixer's sets 0 and 1 blended by a fixed weight
// or by the curve `aBlend` read at the chosen time base.
#pragma once

#include "pose_correction/two_slot_blend.hpp"

namespace pose_correction {

class fix2BLEND01 : public TwoSlotBlend {
 public:
  static void reflect(engine::TypeBuilder<fix2BLEND01>& t);
  void lateUpdate() override;
};

}  // namespace pose_correction
