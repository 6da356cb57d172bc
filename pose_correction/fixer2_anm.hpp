// The whole-body fixer: the pose fixer with a capture of 50 bones (the upper
// body, neck and head, both legs, both arms without the shoulders and every
// finger joint). Nothing refers to it; it is worked through its fields.
#pragma once

#include "pose_correction/pose_fixer.hpp"

namespace pose_correction {

class fixer2ANM : public PoseFixer {
 public:
  fixer2ANM();
  static void reflect(engine::TypeBuilder<fixer2ANM>& t) { reflectFields(t); }
};

}  // namespace pose_correction
