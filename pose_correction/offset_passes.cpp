/*
 * Walks the bone table once per pass and writes the offsets of the entries that are enabled, in
 * the pass's mode and bound to a bone.
 */
#include "pose_correction/offset_passes.hpp"

namespace pose_correction {

void applyPass(PoseFixer& fixer, Pass pass, const OffsetSource& offsets, float weight) {
  const bool servesEqualMode = pass != Pass::multiply;
  for (const BoneEntry& entry : kBoneTable) {
    if (!fixer.active.admits(entry) || fixer.multiOrEqual.equalMode(entry) != servesEqualMode)
      continue;
    const NodeRef& boneRef = fixer.body.bone(entry);
    if (!boneRef) continue;
    engine::Node& bone = *boneRef;
    const Vec3 offset = offsets.set().offset(entry);
    if (entry.isHipsPosition()) {
      // The hips offset is a position, so it must not reach the Euler conversion below.
      bone.setPosition(pass == Pass::multiply ? bone.position() + offset : offset);
      continue;
    }
    const engine::Quat rotation = engine::euler(offset);
    switch (pass) {
      case Pass::multiply:
        // This builds on the rotation the bone has now, so repeated calls accumulate unless the
        // animation rewrites it in between.
        bone.setLocalRotation(bone.localRotation() * rotation);
        break;
      case Pass::equal:
        bone.setLocalRotation(rotation);
        break;
      case Pass::slerp:
        bone.setLocalRotation(engine::slerp(bone.localRotation(), rotation, weight));
        break;
    }
  }
}

}  // namespace pose_correction
