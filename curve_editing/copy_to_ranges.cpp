// Copies of the chosen slot's edited value at the recorder's current sample to
// the slot's curve points over a range of samples, then the recorder's commit.
#include <algorithm>

#include "curve_editing/bone_choices.hpp"
#include "curve_editing/edit_curve_point.hpp"
#include "curve_editing/take_access.hpp"

namespace curve_editing {

using E = editCurvePoint;

void E::copyToAllX() {
  dropdown.execx = dropdown.exec->value();
  switch (dropdown.execx) {
    case 1:
      copyToAllNext();
      break;
    case 2:
      copyToAllBefore();
      break;
    case 3:
      copyToAll();
      break;
    case 4:
      copyToSelection();
      break;
    default:
      break;
  }
}

// Each dispatcher reads the mode again after the position worker, which leaves
// it alone, so exactly one worker runs.
void E::copyToAll() {
  if (editMeth == em::position) copyPositionToAll();
  if (editMeth == em::rotation) copyRotationToAll();
}

void E::copyToAllNext() {
  if (editMeth == em::position) copyPositionToAllNext();
  if (editMeth == em::rotation) copyRotationToAllNext();
}

void E::copyToAllBefore() {
  if (editMeth == em::position) copyPositionToAllBefore();
  if (editMeth == em::rotation) copyRotationToAllBefore();
}

void E::copyToSelection() {
  sliderMinvalue = engine::truncToInt(sliderMin->value());
  sliderMaxvalue = engine::truncToInt(sliderMax->value());
  if (editMeth == em::position) copyPositionToSelection();
  if (editMeth == em::rotation) copyRotationToSelection();
}

void E::copyPositionToAll() {
  const RecordNPlay& rec = *recordNPlay;
  copyToSamples(CopyKind::position, {rec.iStart, rec.samples, 1}, "copying position to all");
}

void E::copyRotationToAll() {
  const RecordNPlay& rec = *recordNPlay;
  copyToSamples(CopyKind::rotation, {rec.iStart, rec.samples, 1}, "copying rotation to all");
}

void E::copyPositionToAllNext() {
  const RecordNPlay& rec = *recordNPlay;
  copyToSamples(CopyKind::position, {rec.i, rec.samples, 1}, "copying position to all next");
}

void E::copyRotationToAllNext() {
  const RecordNPlay& rec = *recordNPlay;
  copyToSamples(CopyKind::rotation, {rec.i, rec.samples, 1}, "copying rotation to all next");
}

// Sample 0 is never written.
void E::copyPositionToAllBefore() {
  copyToSamples(CopyKind::position, {recordNPlay->i, 1, -1}, "copying position to all before");
}

void E::copyRotationToAllBefore() {
  copyToSamples(CopyKind::rotation, {recordNPlay->i, 1, -1}, "copying rotation to all before");
}

void E::copyPositionToSelection() {
  copyToSamples(CopyKind::position, {sliderMinvalue, sliderMaxvalue, 1},
                "copying position to selection");
}

void E::copyRotationToSelection() {
  copyToSamples(CopyKind::rotation, {sliderMinvalue, sliderMaxvalue, 1},
                "copying rotation to selection");
}

// The walk is cut to the samples that have a curve point, and nothing is
// copied when the source sample has no edited value; the commit runs always.
void E::copyToSamples(CopyKind kind, SampleWalk walk, std::string_view logText) {
  if (doDebug) log().info(logText);
  RecordNPlay& rec = *recordNPlay;
  const BoneChoice& choice = boneChoice(bone);
  const humanoid::BoneSlot slot = choice.slot;
  const engine::Vec3* position = editedPositionAt(rec, slot, rec.i);
  const engine::Quat* rotation = editedRotationAt(rec, slot, rec.i);
  const bool served =
      kind == CopyKind::position ? choice.positionCopy && position != nullptr : rotation != nullptr;
  if (served) {
    const int length = rec.curve.points[slot].length();
    auto copyTo = [&](int n) {
      engine::Node* point = curvePointAt(rec, slot, n);
      if (!point) return;
      if (kind == CopyKind::position)
        point->setPosition(*position);
      else
        point->setRotation(*rotation);
    };
    if (walk.step > 0)
      for (i = std::max(walk.first, 0); i < std::min(walk.end, length); ++i) copyTo(i);
    else
      for (i = std::min(walk.first, length - 1); i >= walk.end; --i) copyTo(i);
  }
  rec.editCurvePoints();
}

}  // namespace curve_editing
