/*
 * Blends the fixer's first two offset sets by one weight and writes the result straight to the
 * bones, in place of the fixer's own late passes.
 */
#include "pose_correction/two_slot_blend.hpp"

#include <string>

#include "pose_correction/required.hpp"

namespace pose_correction {

void TwoSlotBlend::blendFirstTwoSets(pose_correction::fixerANM& fixer, float curveTime) {
  if (fixer.rPlus.length() < 2)
    engine::raiseFault("the fixer has " + std::to_string(fixer.rPlus.length()) +
                       " offset sets; two are blended");
  if (blendCtrl == c::curve) required(aBlend, "aBlend");

  // PoseFixer::lateUpdate returns early while this is off, so it does not apply its own offsets on
  // top.
  fixer.addR = false;
  weight = weightAt(curveTime);
  blendSets(fixer.rPlus[0], fixer.rPlus[1]);
  for (const BoneEntry& entry : kBodyEntries) {
    const NodeRef& bone = fixer.body.bone(entry);
    if (!fixer.active.admits(entry) || !bone) continue;
    const Vec3 offset = rPlus.offset(entry);
    if (entry.isHipsPosition())
      bone->setPosition(offset);
    else
      bone->setLocalRotation(bone->localRotation() * engine::euler(offset));
  }
}

}  // namespace pose_correction
