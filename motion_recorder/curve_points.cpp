// Curve points: the recorded take turned into scene nodes the editors move,
// and the copies between those nodes and the edited take.
#include <algorithm>
#include <array>
#include <climits>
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

// The points of a long take lie far apart in memory and each is read once per
// pass: while one is read, the node a few points ahead is asked for, so the
// cache misses overlap instead of queueing one per point.
constexpr std::size_t kPrefetchAhead = 16;
void prefetchAhead(PointRow points, std::size_t i) {
  if (i + kPrefetchAhead < points.size())
    if (const Node* ahead = points[i + kPrefetchAhead].get()) __builtin_prefetch(ahead);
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
        for (std::size_t i = 0; i < points.size(); ++i) {
          prefetchAhead(points, i);
          if (Node* point = points[i].get()) visit(*point, positions[i], rotations[i]);
        }
      });
}

// After a commit: the edited samples below `samples` whose recorded sample is
// unfilled and whose curve point still holds the pose the build gave it are
// unfilled again. A pass of its own over the recorded rotations, so the
// commit's walk over the points reads nothing more.
void keepUnfilledSamples(CurveTake take) {
  const ikR& recorded = take.IKR;
  EDT& edited = take.edited;
  forEachPointRow(
      take, take.samples,
      [&](BoneSlot s) { return shortest(edited.P[s], edited.R[s], recorded.P[s], recorded.R[s]); },
      [&](BoneSlot s, PointRow points) {
        const auto positions = recorded.P[s].span(0, std::ssize(points));
        const auto rotations = recorded.R[s].span(0, std::ssize(points));
        const auto committed = edited.R[s].span(0, std::ssize(points));
        const bool turned = kTurnedOnBuild[humanoid::slotIndex(s)];
        for (std::size_t k = 0; k < points.size(); ++k) {
          if (!allZero(rotations[k])) continue;
          const Node* point = points[k].get();
          if (point && holdsUnfilledBuild(*point, positions[k], turned))
            committed[k] = engine::quatZero();
        }
      });
}

// Each tip below `end` is the sample's position + its point's forward *
// lineLength.
template <class Positions, class Tips>
void writeTips(CurveTake take, long long end, const Positions& positions, Tips& tips) {
  forEachPointRow(
      take, end, [&](BoneSlot s) { return shortest(positions[s], tips[s]); },
      [&](BoneSlot s, PointRow points) {
        const auto from = positions[s].span(0, std::ssize(points));
        const auto to = tips[s].span(0, std::ssize(points));
        for (std::size_t i = 0; i < points.size(); ++i) {
          prefetchAhead(points, i);
          if (const Node* point = points[i].get())
            to[i] = from[i] + point->forward() * take.curve.show.lineLength;
        }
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
  const auto count = static_cast<std::size_t>(std::max(0, take.samplesRec));
  for (BoneSlot s : humanoid::kLiveSlots) {
    edited.P[s] = Array<Vec3>(count, Vec3(0, 0, 0));
    edited.R[s] = Array<Quat>(count, engine::quatZero());
  }
  for (BoneSlot s : humanoid::kLiveSlots) edited.P2[s] = Array<Vec3>(count, Vec3(0, 0, 0));
}

void editCurvePoints(CurveTake take) {
  forEachEditedPose(take, [](const Node& point, Vec3& position, Quat& rotation) {
    position = point.position();
    rotation = point.rotation();
  });
  keepUnfilledSamples(take);
}

void saveEditedRotations(CurveTake take, int end) {
  writeTips(take, end, take.edited.P, take.edited.P2);
}

void updateRecordedTips(CurveTake take, long long end) {
  writeTips(take, end, take.IKR.P, take.IKR.P2);
}

}  // namespace curve_take

void RecorderCore::setCurvePoints2Edited() { curve_take::setCurvePoints2Edited(curveTake()); }
void RecorderCore::setEditedArrays() { curve_take::setEditedArrays(curveTake()); }
void RecorderCore::editCurvePoints() { curve_take::editCurvePoints(curveTake()); }

CurveTake RecorderCore::curveTake() {
  return {*this, curve, IKR, edited, iStart, samples, samplesRec, ix, insta0, insta, doDebug};
}

}  // namespace motion_recorder
