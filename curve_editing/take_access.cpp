/*
 * Looks up one slot's entry at a sample in the recorder's arrays, with a single bounds check
 * shared by all lookups. The pointers lead into the recorder's own arrays, so writing through them
 * edits the take.
 */
#include "curve_editing/take_access.hpp"

#include <string>

namespace curve_editing {

namespace {

template <class T>
T* entryAt(engine::Array<T>& entries, int sample) {
  return sample >= 0 && sample < entries.length() ? &entries[sample] : nullptr;
}

}  // namespace

engine::Node* curvePointAt(RecordNPlay& rec, humanoid::BoneSlot slot, int sample) {
  engine::Ref<engine::Node>* point = entryAt(rec.curve.points[slot], sample);
  // Null has two causes here: the sample is out of range, or the entry there refers to no node.
  return point ? point->get() : nullptr;
}

engine::Vec3* editedPositionAt(RecordNPlay& rec, humanoid::BoneSlot slot, int sample) {
  return entryAt(rec.edited.P[slot], sample);
}

engine::Quat* editedRotationAt(RecordNPlay& rec, humanoid::BoneSlot slot, int sample) {
  return entryAt(rec.edited.R[slot], sample);
}

engine::Node& requireCurvePoint(RecordNPlay& rec, humanoid::BoneSlot slot, int sample) {
  if (engine::Node* point = curvePointAt(rec, slot, sample)) return *point;
  engine::raiseFault("no curve point " + std::to_string(sample) + " of " +
                     std::string(humanoid::boneSlotName(slot)) + " (it has " +
                     std::to_string(rec.curve.points[slot].length()) + ")");
}

}  // namespace curve_editing
