// Curve points: the recorded take turned into scene nodes the editors move,
// and the copies between those nodes and the edited take.
#include <algorithm>
#include <array>

#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// How the build treats each live slot: whether its curve points take the
// recorded rotation, and whether they get the `cmat0F` material.
struct CurveBuildRule {
  BoneSlot slot;
  bool rotated;
  bool cmat0F;
};

constexpr std::array<CurveBuildRule, 21> kCurveBuildRules = {{
    {BoneSlot::Root, true, false},           {BoneSlot::Hips, true, false},
    {BoneSlot::Spine, true, true},           {BoneSlot::Chest, true, true},
    {BoneSlot::UpperChest, true, false},  // rotated like Chest, so playback keeps its rotation
    {BoneSlot::Neck, true, false},           {BoneSlot::Head, true, false},
    {BoneSlot::LeftShoulder, true, true},    {BoneSlot::LeftUpperArm, true, true},
    {BoneSlot::LeftLowerArm, false, false},  {BoneSlot::LeftHand, true, false},
    {BoneSlot::RightShoulder, true, true},   {BoneSlot::RightUpperArm, true, true},
    {BoneSlot::RightLowerArm, false, false}, {BoneSlot::RightHand, true, false},
    {BoneSlot::LeftUpperLeg, true, true},    {BoneSlot::LeftLowerLeg, false, false},
    {BoneSlot::LeftFoot, true, false},       {BoneSlot::RightUpperLeg, true, true},
    {BoneSlot::RightLowerLeg, false, false}, {BoneSlot::RightFoot, true, false},
}};

// Visits, samples outer and slots inner, every live slot's curve point at
// each sample below `end`, skipping points that are absent or that the arrays
// given for the slot do not reach. Leaves `ix` at its end value.
template <class Arrays, class Visit>
void forEachCurvePoint(CurveTake take, int end, Arrays&& arraysOf, Visit&& visit) {
  int& ix = take.ix;
  for (ix = 0; ix < end; ++ix) {
    for (BoneSlot s : humanoid::kLiveSlots) {
      const Array<Ref<Node>>& points = take.curve.points[s];
      if (ix >= points.length()) continue;
      const auto lengths = arraysOf(s);
      if (std::any_of(lengths.begin(), lengths.end(), [&ix](int n) { return ix >= n; })) continue;
      if (Node* point = points[ix].get()) visit(s, *point);
    }
  }
}

// Fresh curve-point and recorded-tip arrays of `samples` entries, as far as
// the recorded positions reach.
void allocatePointArrays(CurveTake take, BoneSlot s) {
  const auto count = static_cast<std::size_t>(std::clamp(take.samples, 0, take.IKR.P[s].length()));
  take.curve.points[s] = Array<Ref<Node>>(count);
  take.IKR.P2[s] = Array<Vec3>(count, Vec3(0, 0, 0));
}

}  // namespace

namespace curve_take {

void createCurves(CurveTake take, PointArrays arrays) {
  RecordNPlay::CRV& curve = take.curve;
  if (!curve.empty || !curve.rootx) {
    take.owner.log().info(std::string("createCurves: no curve points built, curve.") +
                          (curve.empty ? "rootx" : "empty") + " is not set");
    return;
  }
  engine::Engine& e = take.owner.engine();
  int& ix = take.ix;
  for (const CurveBuildRule& rule : kCurveBuildRules) {
    const BoneSlot s = rule.slot;
    const Array<Vec3>& positions = take.IKR.P[s];
    if (positions.empty()) continue;
    const Array<Quat>& rotations = take.IKR.R[s];

    Node& holder = e.instantiate(*curve.empty);
    take.holder = &holder;
    holder.setName(std::string(humanoid::boneSlotName(s)));
    holder.setPosition(curve.rootx->position());
    holder.setParent(curve.rootx.get(), true);
    curve.pointsRoot[s] = &holder;
    if (arrays == PointArrays::allocated) allocatePointArrays(take, s);
    Array<Ref<Node>>& points = curve.points[s];

    const int built =
        std::min({take.samples, positions.length(), rotations.length(), points.length()});
    for (ix = 0; ix < built; ++ix) {
      Node& point = e.instantiate(*curve.empty);
      take.point = &point;
      point.setName("point " + engine::formatInt(ix));
      if (rule.cmat0F)
        if (auto* renderer = point.getComponent<engine::MeshRenderer>())
          renderer->setMaterial(curve.show.cmat0F);
      point.setParent(&holder, true);
      point.setPosition(positions[ix]);
      if (rule.rotated) point.setRotation(rotations[ix]);
      points[ix] = &point;
      if (take.doDebug && (s == BoneSlot::Root || s == BoneSlot::Hips))
        take.owner.log().info(point.name() + engine::formatVec3(positions[ix]));
    }
  }
}

void setCurvePoints2Edited(CurveTake take) {
  RecordNPlay::EDT& edited = take.edited;
  forEachCurvePoint(
      take, take.samples,
      [&](BoneSlot s) {
        return std::array{edited.P[s].length(), edited.R[s].length()};
      },
      [&](BoneSlot s, Node& point) {
        point.setPosition(edited.P[s][take.ix]);
        point.setRotation(edited.R[s][take.ix]);
      });
}

void setEditedArrays(CurveTake take) {
  RecordNPlay::EDT& edited = take.edited;
  const auto count = static_cast<std::size_t>(std::max(0, take.samplesRec));
  for (BoneSlot s : humanoid::kLiveSlots) {
    edited.P[s] = Array<Vec3>(count, Vec3(0, 0, 0));
    edited.R[s] = Array<Quat>(count, engine::quatZero());
  }
  for (BoneSlot s : humanoid::kLiveSlots) edited.P2[s] = Array<Vec3>(count, Vec3(0, 0, 0));
}

void editCurvePoints(CurveTake take) {
  RecordNPlay::EDT& edited = take.edited;
  forEachCurvePoint(
      take, take.samples,
      [&](BoneSlot s) {
        return std::array{edited.P[s].length(), edited.R[s].length()};
      },
      [&](BoneSlot s, const Node& point) {
        edited.P[s][take.ix] = point.position();
        edited.R[s][take.ix] = point.rotation();
      });
}

void saveEditedRotations(CurveTake take, int end) {
  RecordNPlay::EDT& edited = take.edited;
  forEachCurvePoint(
      take, end,
      [&](BoneSlot s) {
        return std::array{edited.P[s].length(), edited.P2[s].length()};
      },
      [&](BoneSlot s, const Node& point) {
        edited.P2[s][take.ix] = edited.P[s][take.ix] + point.forward() * take.curve.show.lineLength;
      });
}

void updateRecordedTips(CurveTake take, long long end) {
  int& ix = take.ix;
  for (ix = 0; ix < end; ++ix) {
    for (BoneSlot s : humanoid::kLiveSlots) {
      const Node* point = pointAt(take.curve.points[s], ix);
      const Vec3* position = sampleAt(take.IKR.P[s], ix);
      if (!point || !position || !sampleAt(take.IKR.P2[s], ix)) continue;
      take.IKR.P2[s][ix] = *position + point->forward() * take.curve.show.lineLength;
    }
  }
}

}  // namespace curve_take

void RecordNPlay::createCurves() {
  curve_take::createCurves(curveTake(), curve_take::PointArrays::kept);
}
void RecordNPlay::setCurvePoints2Edited() { curve_take::setCurvePoints2Edited(curveTake()); }
void RecordNPlay::setEditedArrays() { curve_take::setEditedArrays(curveTake()); }
void RecordNPlay::editCurvePoints() { curve_take::editCurvePoints(curveTake()); }
void RecordNPlay::saveEditedRotations() { curve_take::saveEditedRotations(curveTake(), samples); }

CurveTake RecordNPlay::curveTake() {
  return {*this, curve, IKR, edited, iStart, samples, samplesRec, ix, insta0, insta, doDebug};
}

}  // namespace motion_recorder
