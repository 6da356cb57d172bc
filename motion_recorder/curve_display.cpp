// The curve display: per-slot show flags decide which holders of curve points
// are active, which paths are drawn as debug lines and line renderers, and
// which curve points are coloured by whether they left their recorded place.
#include <algorithm>

#include "engine_interface/debug_lines.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using humanoid::BoneSlot;

namespace {

// What each display operation covers of a slot. Slots not listed (Spine,
// Neck, the shoulders) are reached only by showCurvePoints and the toggles.
struct DisplayRule {
  BoneSlot slot;
  bool cleared;   // by the body-part shortcut's clean step
  bool paths;     // paths drawn as debug lines, and curve points coloured
  bool tips;      // facing tips drawn with the paths
  bool refilled;  // line renderer refilled from the edited take
  bool switched;  // line renderer shown or hidden by the flag
};

constexpr DisplayRule kDisplayRules[] = {
    {BoneSlot::Root, true, true, true, true, false},
    {BoneSlot::Hips, true, true, true, true, false},
    {BoneSlot::Chest, true, false, false, false, false},
    {BoneSlot::UpperChest, true, false, false, false, false},
    {BoneSlot::Head, true, false, false, false, false},
    {BoneSlot::LeftUpperArm, false, false, false, true, false},
    {BoneSlot::LeftLowerArm, true, true, false, true, true},
    {BoneSlot::LeftHand, true, true, true, true, true},
    {BoneSlot::RightUpperArm, false, false, false, true, false},
    {BoneSlot::RightLowerArm, true, true, false, true, true},
    {BoneSlot::RightHand, true, true, true, true, true},
    {BoneSlot::LeftUpperLeg, false, false, false, true, false},
    {BoneSlot::LeftLowerLeg, true, true, false, true, true},
    {BoneSlot::LeftFoot, true, true, true, true, true},
    {BoneSlot::RightUpperLeg, false, false, false, true, false},
    {BoneSlot::RightLowerLeg, true, true, false, true, true},
    {BoneSlot::RightFoot, true, true, true, true, true},
};

// The two slots each body-part choice shows.
struct BodyPartGroup {
  bool RecordNPlay::BP::*choice;
  BoneSlot middle, end;
};

constexpr BodyPartGroup kBodyPartGroups[] = {
    {&RecordNPlay::BP::lArm, BoneSlot::LeftLowerArm, BoneSlot::LeftHand},
    {&RecordNPlay::BP::rArm, BoneSlot::RightLowerArm, BoneSlot::RightHand},
    {&RecordNPlay::BP::lLeg, BoneSlot::LeftLowerLeg, BoneSlot::LeftFoot},
    {&RecordNPlay::BP::rLeg, BoneSlot::RightLowerLeg, BoneSlot::RightFoot},
};

}  // namespace

void RecordNPlay::cleanShow() {
  for (const DisplayRule& rule : kDisplayRules)
    if (rule.cleared) curve.show[rule.slot] = false;
}

void RecordNPlay::showBodyParts() {
  for (const BodyPartGroup& group : kBodyPartGroups) {
    if (!(curve.show.bodyPart.*group.choice)) continue;
    curve.show[group.middle] = true;
    curve.show[group.end] = true;
  }
}

void RecordNPlay::showCurvePoints() {
  for (BoneSlot s : humanoid::kLiveSlots)
    if (Node* holder = curve.pointsRoot[s].get()) holder->setActive(curve.show[s]);
}

void RecordNPlay::cleanShowCurvePoints() {
  for (BoneSlot s : humanoid::kLiveSlots) curve.show[s] = false;
}

void RecordNPlay::showEditedCurveLines() {
  drawPathLines(edited.P, edited.P2, curve.show.color0E, curve.show.color1E);
}

void RecordNPlay::showOriginalCurveLines() {
  drawPathLines(IKR.P, IKR.P2, curve.show.color0, curve.show.color1);
}

// Joins every used sample to the next, and with showRotation draws each used
// sample's facing tip on the tip slots; the last used sample gets no tip.
void RecordNPlay::drawPathLines(const PerSlot<Array<Vec3>>& positions,
                                const PerSlot<Array<Vec3>>& tips, Color path, Color tip) {
  auto& lines = engine().system<engine::DebugLines>();
  for (const DisplayRule& rule : kDisplayRules) {
    if (!rule.paths || !curve.show[rule.slot]) continue;
    const Array<Vec3>& p = positions[rule.slot];
    const Array<Vec3>& p2 = tips[rule.slot];
    const bool withTips = rule.tips && curve.showRotation;
    for (ix = std::max(iStart, 0); ix < lastSample(samples) && ix + 1 < p.length(); ++ix) {
      lines.draw(p[ix], p[ix + 1], path);
      if (const Vec3* tipAt = sampleAt(p2, ix); withTips && tipAt) lines.draw(p[ix], *tipAt, tip);
    }
  }
}

// The renderer gets the edited positions of the used range, as far as the
// edited take holds them.
void RecordNPlay::renderEditedCurveLines() {
  for (const DisplayRule& rule : kDisplayRules) {
    engine::LineRenderer* renderer = curve.lineRender.LRX[rule.slot].get();
    if (!rule.refilled || !curve.show[rule.slot] || !renderer) continue;
    renderer->setPositionCount(0);
    const Array<Vec3>& source = edited.P[rule.slot];
    const int first = std::max(iStart, 0);
    const int end = std::min(samples, source.length());
    Array<Vec3> positions(static_cast<std::size_t>(std::max(end - first, 0)));
    for (ix = first; ix < end; ++ix) positions[ix - first] = source[ix];
    curve.lineRender.P[rule.slot] = positions;
    renderer->setPositionCount(positions.length());
    renderer->setPositions(positions);
  }
}

void RecordNPlay::showLineRenderers() {
  for (const DisplayRule& rule : kDisplayRules) {
    engine::LineRenderer* renderer = curve.lineRender.LRX[rule.slot].get();
    if (rule.switched && renderer) renderer->node().setActive(curve.show[rule.slot]);
  }
}

// Compared with the recorded take, so a curve point moved back exactly counts
// as unmoved. The last used sample keeps its material.
void RecordNPlay::colorEditedPoints() {
  for (const DisplayRule& rule : kDisplayRules) {
    if (!rule.paths || !curve.show[rule.slot]) continue;
    const Array<Ref<Node>>& points = curve.points[rule.slot];
    const Array<Vec3>& recorded = IKR.P[rule.slot];
    for (ix = std::max(iStart, 0); ix < lastSample(samples) && ix < points.length(); ++ix) {
      const Node* point = pointAt(points, ix);
      const Vec3* at = sampleAt(recorded, ix);
      if (!point || !at) continue;
      auto* renderer = point->getComponent<engine::MeshRenderer>();
      if (!renderer) continue;
      const bool moved = !engine::approxEqual(point->position(), *at);
      renderer->setMaterial(moved ? curve.show.editedP : curve.show.cmat0);
    }
  }
}

void RecordNPlay::toggleShow(BoneSlot slot) {
  curve.show[slot] = !curve.show[slot];
  showLineRenderers();
  showCurvePoints();
}

void RecordNPlay::showLShoulder() { toggleShow(BoneSlot::LeftShoulder); }
void RecordNPlay::showLElbo() { toggleShow(BoneSlot::LeftLowerArm); }
void RecordNPlay::showLHand() {
  toggleShow(BoneSlot::LeftHand);
  if (doDebug) log().info(std::string("show L Hand ") + (curve.show.LeftHand ? "True" : "False"));
}
void RecordNPlay::showRShoulder() { toggleShow(BoneSlot::RightShoulder); }
void RecordNPlay::showRElbo() { toggleShow(BoneSlot::RightLowerArm); }
void RecordNPlay::showRHand() { toggleShow(BoneSlot::RightHand); }
void RecordNPlay::showLKnee() { toggleShow(BoneSlot::LeftLowerLeg); }
void RecordNPlay::showLFoot() { toggleShow(BoneSlot::LeftFoot); }
void RecordNPlay::showRKnee() { toggleShow(BoneSlot::RightLowerLeg); }
void RecordNPlay::showRFoot() { toggleShow(BoneSlot::RightFoot); }

}  // namespace motion_recorder
