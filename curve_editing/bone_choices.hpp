// What the single-sample editor does for each bone choice: the recorder slot
// it edits and which nudges and copies serve it.
#pragma once

#include <array>
#include <string_view>

#include "curve_editing/edit_curve_point.hpp"
#include "humanoid/bone_slot.hpp"

namespace curve_editing {

// How a rotation nudge reaches the slot.
enum class RotationNudge {
  none,
  throughT,  // composed on the auxiliary node T, then written to entry and point
  onPoint,   // the curve point itself is rotated, then its rotation is stored
};

struct BoneChoice {
  std::string_view name;
  humanoid::BoneSlot slot;
  bool positionNudge;
  RotationNudge rotationNudge;
  bool positionCopy;  // rotation copies serve every choice
};

// Indexed by editCurvePoint::b.
extern const std::array<BoneChoice, 21> kBoneChoices;

inline const BoneChoice& boneChoice(editCurvePoint::b bone) {
  return kBoneChoices.at(static_cast<std::size_t>(bone));
}

}  // namespace curve_editing
