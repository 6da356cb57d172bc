/*
 * Binds a bone set to an animator once and registers the set's flag and its slot members for
 * reflection.
 */
#include "humanoid/bones.hpp"

namespace humanoid {

void Bones::reflect(engine::TypeBuilder<Bones>& t) {
  t.field("Set", &Bones::Set);
  reflectMembers(t);
}

void bindBones(Bones& bones, const engine::Ref<engine::Animator>& animator) {
  if (bones.Set) return;
  engine::Animator& source = animator.checked();
  for (BoneSlot slot : kAllSlots)
    if (const auto bone = humanBoneOf(slot)) bones[slot] = source.bone(*bone);
  // Raised last, so a fault during the lookups leaves it false and the next call binds again.
  bones.Set = true;
}

}  // namespace humanoid
