// Curve points: the recorded take turned into scene nodes the editors move,
// and the copies between those nodes and the edited take.
#include <algorithm>
#include <array>

#include "motion_recorder/record_n_play.hpp"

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

}  // namespace

void RecordNPlay::createCurves() {
  if (!curve.empty || !curve.rootx) {
    log().info(std::string("createCurves: no curve points built, curve.") +
               (curve.empty ? "rootx" : "empty") + " is not set");
    return;
  }
  engine::Engine& e = engine();
  for (const CurveBuildRule& rule : kCurveBuildRules) {
    const BoneSlot s = rule.slot;
    const Array<Vec3>& positions = IKR.P[s];
    if (positions.empty()) continue;
    const Array<Quat>& rotations = IKR.R[s];
    Array<Ref<Node>>& points = curve.points[s];

    Node& holder = e.instantiate(*curve.empty);
    insta0 = &holder;
    holder.setName(std::string(humanoid::boneSlotName(s)));
    holder.setPosition(curve.rootx->position());
    holder.setParent(curve.rootx.get(), true);
    curve.pointsRoot[s] = &holder;

    const int built = std::min({samples, positions.length(), rotations.length(), points.length()});
    for (ix = 0; ix < built; ++ix) {
      Node& point = e.instantiate(*curve.empty);
      insta = &point;
      point.setName("point " + engine::formatInt(ix));
      if (rule.cmat0F)
        if (auto* renderer = point.getComponent<engine::MeshRenderer>())
          renderer->setMaterial(curve.show.cmat0F);
      point.setParent(&holder, true);
      point.setPosition(positions[ix]);
      if (rule.rotated) point.setRotation(rotations[ix]);
      points[ix] = &point;
      if (doDebug && (s == BoneSlot::Root || s == BoneSlot::Hips))
        log().info(point.name() + engine::formatVec3(positions[ix]));
    }
  }
}

// Visits, samples outer and slots inner, every live slot's curve point at
// each sample below `samples`, skipping points that are absent or that the
// arrays given for the slot do not reach. Leaves `ix` at its end value.
template <class Arrays, class Visit>
void RecordNPlay::forEachCurvePoint(Arrays&& arraysOf, Visit&& visit) {
  for (ix = 0; ix < samples; ++ix) {
    for (BoneSlot s : humanoid::kLiveSlots) {
      const Array<Ref<Node>>& points = curve.points[s];
      if (ix >= points.length()) continue;
      const auto lengths = arraysOf(s);
      if (std::any_of(lengths.begin(), lengths.end(), [this](int n) { return ix >= n; })) continue;
      if (Node* point = points[ix].get()) visit(s, *point);
    }
  }
}

void RecordNPlay::setCurvePoints2Edited() {
  forEachCurvePoint(
      [this](BoneSlot s) {
        return std::array{edited.P[s].length(), edited.R[s].length()};
      },
      [this](BoneSlot s, Node& point) {
        point.setPosition(edited.P[s][ix]);
        point.setRotation(edited.R[s][ix]);
      });
}

void RecordNPlay::setEditedArrays() {
  const auto count = static_cast<std::size_t>(std::max(0, samplesRec));
  for (BoneSlot s : humanoid::kLiveSlots) {
    edited.P[s] = Array<Vec3>(count, Vec3(0, 0, 0));
    edited.R[s] = Array<Quat>(count, engine::quatZero());
  }
  for (BoneSlot s : humanoid::kLiveSlots) edited.P2[s] = Array<Vec3>(count, Vec3(0, 0, 0));
}

void RecordNPlay::editCurvePoints() {
  forEachCurvePoint(
      [this](BoneSlot s) {
        return std::array{edited.P[s].length(), edited.R[s].length()};
      },
      [this](BoneSlot s, const Node& point) {
        edited.P[s][ix] = point.position();
        edited.R[s][ix] = point.rotation();
      });
}

void RecordNPlay::saveEditedRotations() {
  forEachCurvePoint(
      [this](BoneSlot s) {
        return std::array{edited.P[s].length(), edited.P2[s].length()};
      },
      [this](BoneSlot s, const Node& point) {
        edited.P2[s][ix] = edited.P[s][ix] + point.forward() * curve.show.lineLength;
      });
}

}  // namespace motion_recorder
