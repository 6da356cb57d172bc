/*
 * Holds the constant table that turns a bone choice into a recorder slot, a display name and the
 * edits it allows. The dropdown handler and the range copies both read it through boneChoice.
 */
#include "curve_editing/bone_choices.hpp"

namespace curve_editing {

using humanoid::BoneSlot;
using RN = RotationNudge;

// Row order is the lookup key, so a row moved without its enumerator would edit another bone.
// Dropdown value 10 becomes index 9, the rElbo row, and so RightLowerArm. Where the last flag is
// false, as for Hips, a position copy moves no point.
const std::array<BoneChoice, 21> kBoneChoices = {{
    {"Root", BoneSlot::Root, false, RN::none, false},
    {"Hips", BoneSlot::Hips, true, RN::throughT, false},
    {"Spine", BoneSlot::Spine, false, RN::throughT, false},
    {"Chest", BoneSlot::Chest, false, RN::throughT, false},
    {"UpperChest", BoneSlot::UpperChest, false, RN::throughT, false},
    {"Neck", BoneSlot::Neck, false, RN::throughT, false},
    {"Head", BoneSlot::Head, false, RN::throughT, false},
    {"rShoulder", BoneSlot::RightShoulder, false, RN::throughT, false},
    {"rUpperArm", BoneSlot::RightUpperArm, false, RN::throughT, false},
    {"rElbo", BoneSlot::RightLowerArm, true, RN::throughT, true},
    {"rHand", BoneSlot::RightHand, true, RN::onPoint, true},
    {"lShoulder", BoneSlot::LeftShoulder, false, RN::throughT, false},
    {"lUpperArm", BoneSlot::LeftUpperArm, false, RN::throughT, false},
    {"lElbo", BoneSlot::LeftLowerArm, true, RN::throughT, true},
    {"lHand", BoneSlot::LeftHand, true, RN::throughT, true},
    {"rUpperLeg", BoneSlot::RightUpperLeg, false, RN::throughT, false},
    {"rKnee", BoneSlot::RightLowerLeg, true, RN::throughT, true},
    {"rFoot", BoneSlot::RightFoot, true, RN::throughT, true},
    {"lUpperLeg", BoneSlot::LeftUpperLeg, false, RN::throughT, false},
    {"lKnee", BoneSlot::LeftLowerLeg, true, RN::throughT, true},
    {"lFoot", BoneSlot::LeftFoot, true, RN::throughT, true},
}};

}  // namespace curve_editing
