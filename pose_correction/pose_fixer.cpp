#include "pose_correction/pose_fixer.hpp"

#include "pose_correction/offset_passes.hpp"
#include "pose_correction/required.hpp"

namespace pose_correction {

void PoseFixer::start() {
  if (!humanoid) return;
  engine::Animator& rig = required(animator, "animator");
  for (const BoneEntry& entry : kBoneTable)
    if (NodeRef found = rig.bone(entry.bone())) body.bone(entry) = found;
}

// The local rotations of the capture list's admitted bones go into set
// `fillIn.i` as Euler angles, each in [0, 360). A bone that is not bound is
// left out, so the bound ones are still captured.
void PoseFixer::update() {
  if (!fillIn.fill) return;
  addR = false;
  for (const BoneEntry& entry : captureList_) {
    if (!active.admits(entry)) continue;
    const NodeRef& bone = body.bone(entry);
    if (!bone) continue;
    rPlus[fillIn.i].offset(entry) = engine::eulerAngles(bone->localRotation());
  }
}

void PoseFixer::lateUpdate() {
  if (!addR) return;
  const OffsetSource set(rPlus, i);
  applyPass(*this, Pass::multiply, set);
  applyPass(*this, Pass::equal, set);
}

}  // namespace pose_correction
