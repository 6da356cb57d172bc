// The pose fixer: per-bone offsets of the stored set `i` put onto the
// animated pose late in every frame; its capture takes the upper body and the
// right leg. The blend drivers drive this fixer.
#pragma once

#include "pose_correction/pose_fixer.hpp"

namespace pose_correction {

class fixerANM : public PoseFixer {
 public:
  fixerANM();
  static void reflect(engine::TypeBuilder<fixerANM>& t) { reflectFields(t); }
};

}  // namespace pose_correction
