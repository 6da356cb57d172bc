// Curve points: the recorded take turned into scene nodes the editors move,
// and the copies between those nodes and the edited take.
#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <span>

#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/recorder_core.hpp"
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

using PointRow = std::span<const Ref<Node>>;

// Runs `row` once per live slot on its curve points below `end`, cut to the
// shortest of the arrays `reachOf` names for the slot, so each loop checks its
// bounds once and walks contiguous memory (slot-major: one slot's arrays at a
// time). Absent points are the row's to skip. Leaves `ix` at its end value.
template <class Reach, class Row>
void forEachPointRow(CurveTake take, long long end, Reach&& reachOf, Row&& row) {
  for (BoneSlot s : humanoid::kLiveSlots) {
    const Array<Ref<Node>>& points = take.curve.points[s];
    const long long n = std::min({end, static_cast<long long>(points.length()), reachOf(s)});
    if (n > 0) row(s, points.span(0, n));
  }
  take.ix = static_cast<int>(std::clamp(end, 0LL, static_cast<long long>(INT_MAX)));
}

template <class... Arrays>
long long shortest(const Arrays&... arrays) {
  return std::min({static_cast<long long>(arrays.length())...});
}

// Per slot index: whether the build turns the slot's curve points by the
// recorded rotation.
constexpr auto kTurnedOnBuild = [] {
  std::array<bool, humanoid::kBoneSlotCount> turned{};
  for (const CurveBuildRule& rule : kCurveBuildRules)
    turned[humanoid::slotIndex(rule.slot)] = rule.rotated;
  return turned;
}();

// Runs `visit` on each live curve point below `samples` with the slot's
// edited position and rotation at that sample.
template <class Visit>
void forEachEditedPose(CurveTake take, Visit&& visit) {
  EDT& edited = take.edited;
  forEachPointRow(
      take, take.samples, [&](BoneSlot s) { return shortest(edited.P[s], edited.R[s]); },
      [&](BoneSlot s, PointRow points) {
        const auto positions = edited.P[s].span(0, std::ssize(points));
        const auto rotations = edited.R[s].span(0, std::ssize(points));
        for (std::size_t i = 0; i < points.size(); ++i)
          if (Node* point = points[i].get()) visit(*point, positions[i], rotations[i]);
      });
}

// What a copy's watch compares besides the points: the samples it covers,
// the recorder's panel writes and each live slot's points and arrays.
template <class... Slotted>
WatchShape watchShape(CurveTake take, long long end, const Slotted&... arrays) {
  WatchShape shape;
  shape.add(static_cast<std::uint64_t>(end)).add(take.owner.fieldWrites());
  for (BoneSlot s : humanoid::kLiveSlots) {
    shape.add(take.curve.points[s]);
    (shape.add(arrays[s]), ...);
  }
  return shape;
}

// Each tip below `end` is the sample's position + its point's forward *
// lineLength, written where the point or the shape moved.
template <class Positions, class Tips>
void writeTips(CurveTake take, PointWatch& watch, long long end, const Positions& positions,
               Tips& tips) {
  const float lineLength = take.curve.show.lineLength;
  watch.beginLook(
      watchShape(take, end, positions, tips).add(std::bit_cast<std::uint32_t>(lineLength)));
  forEachPointRow(
      take, end, [&](BoneSlot s) { return shortest(positions[s], tips[s]); },
      [&](BoneSlot s, PointRow points) {
        const auto from = positions[s].span(0, std::ssize(points));
        const auto to = tips[s].span(0, std::ssize(points));
        watch.visitMoved(s, points, [&](std::size_t k, const Node& point) {
          to[k] = from[k] + point.forward() * lineLength;
        });
      });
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
  CRV& curve = take.curve;
  if (!curve.empty || !curve.rootx) {
    take.owner.log().info(std::string("createCurves: no curve points built, curve.") +
                          (curve.empty ? "rootx" : "empty") + " is not set");
    return;
  }
  engine::Engine& e = take.owner.engine();
  take.watches.forget();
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
  forEachEditedPose(take, [](Node& point, const Vec3& position, const Quat& rotation) {
    point.setPosition(position);
    point.setRotation(rotation);
  });
}

void setEditedArrays(CurveTake take) {
  EDT& edited = take.edited;
  take.watches.forget();
  const auto count = static_cast<std::size_t>(std::max(0, take.samplesRec));
  for (BoneSlot s : humanoid::kLiveSlots) {
    edited.P[s] = Array<Vec3>(count, Vec3(0, 0, 0));
    edited.R[s] = Array<Quat>(count, engine::quatZero());
  }
  for (BoneSlot s : humanoid::kLiveSlots) edited.P2[s] = Array<Vec3>(count, Vec3(0, 0, 0));
}

// Copies the pose of each point that moved into the edited take. A sample
// whose recorded sample is unfilled and whose point still holds the pose the
// build gave it is unfilled again.
void editCurvePoints(CurveTake take) {
  EDT& edited = take.edited;
  const ikR& recorded = take.IKR;
  PointWatch& watch = take.watches.commit;
  watch.beginLook(watchShape(take, take.samples, edited.P, edited.R, recorded.P, recorded.R));
  forEachPointRow(
      take, take.samples, [&](BoneSlot s) { return shortest(edited.P[s], edited.R[s]); },
      [&](BoneSlot s, PointRow points) {
        const auto positions = edited.P[s].span(0, std::ssize(points));
        const auto rotations = edited.R[s].span(0, std::ssize(points));
        const auto reach = static_cast<std::size_t>(shortest(recorded.P[s], recorded.R[s]));
        const auto recordedPositions = recorded.P[s].span(0, std::min(reach, points.size()));
        const auto recordedRotations = recorded.R[s].span(0, std::min(reach, points.size()));
        const bool turned = kTurnedOnBuild[humanoid::slotIndex(s)];
        watch.visitMoved(s, points, [&](std::size_t k, const Node& point) {
          positions[k] = point.position();
          rotations[k] = point.rotation();
          if (k < recordedRotations.size() && allZero(recordedRotations[k]) &&
              holdsUnfilledBuild(point, recordedPositions[k], turned))
            rotations[k] = engine::quatZero();
        });
      });
}

void saveEditedRotations(CurveTake take, int end) {
  writeTips(take, take.watches.editedTips, end, take.edited.P, take.edited.P2);
}

void updateRecordedTips(CurveTake take, long long end) {
  writeTips(take, take.watches.recordedTips, end, take.IKR.P, take.IKR.P2);
}

}  // namespace curve_take

void RecorderCore::setCurvePoints2Edited() { curve_take::setCurvePoints2Edited(curveTake()); }
void RecorderCore::setEditedArrays() { curve_take::setEditedArrays(curveTake()); }
void RecorderCore::editCurvePoints() { curve_take::editCurvePoints(curveTake()); }
void RecorderCore::takeChanged() { watches_.forget(); }

CurveTake RecorderCore::curveTake() {
  return {*this,      curve, IKR,    edited, iStart,  samples,
          samplesRec, ix,    insta0, insta,  doDebug, watches_};
}

}  // namespace motion_recorder
