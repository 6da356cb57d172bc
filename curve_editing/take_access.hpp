// Entries of the recorder's take at one sample: the curve point and the edited
// position and rotation of a slot. The lookups give null where the slot has no
// entry at that sample, so the editors can skip it; `requireCurvePoint` faults
// with the slot and sample named.
#pragma once

#include "engine_interface/core/node.hpp"
#include "humanoid/bone_slot.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace curve_editing {

using motion_recorder::RecordNPlay;

engine::Node* curvePointAt(RecordNPlay& rec, humanoid::BoneSlot slot, int sample);
engine::Vec3* editedPositionAt(RecordNPlay& rec, humanoid::BoneSlot slot, int sample);
engine::Quat* editedRotationAt(RecordNPlay& rec, humanoid::BoneSlot slot, int sample);

engine::Node& requireCurvePoint(RecordNPlay& rec, humanoid::BoneSlot slot, int sample);

}  // namespace curve_editing
