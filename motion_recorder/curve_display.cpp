// The curve display: per-slot show flags decide which holders of curve points
// are active, which paths are drawn as debug lines and line renderers, and
// which curve points are coloured by whether they left their recorded place.
#include <algorithm>

#include "engine_interface/services/debug_lines.hpp"
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/recorder_core.hpp"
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
  bool BP::*choice;
  BoneSlot middle, end;
};

constexpr BodyPartGroup kBodyPartGroups[] = {
    {&BP::lArm, BoneSlot::LeftLowerArm, BoneSlot::LeftHand},
    {&BP::rArm, BoneSlot::RightLowerArm, BoneSlot::RightHand},
    {&BP::lLeg, BoneSlot::LeftLowerLeg, BoneSlot::LeftFoot},
    {&BP::rLeg, BoneSlot::RightLowerLeg, BoneSlot::RightFoot},
};

// Joins every used sample to the next, and with showRotation draws each used
// sample's facing tip on the tip slots; the last used sample gets no tip.
void drawPathLines(CurveTake take, const PerSlot<Array<Vec3>>& positions,
                   const PerSlot<Array<Vec3>>& tips, Color path, Color tip) {
  auto& lines = take.owner.engine().system<engine::DebugLines>();
  int& ix = take.ix;
  for (const DisplayRule& rule : kDisplayRules) {
    if (!rule.paths || !take.curve.show[rule.slot]) continue;
    const Array<Vec3>& p = positions[rule.slot];
    const Array<Vec3>& p2 = tips[rule.slot];
    const bool withTips = rule.tips && take.curve.showRotation;
    // Sample k is joined to k + 1 for k in [first, end).
    const long long first = std::max(take.iStart, 0);
    const long long end = std::max(first, std::min(lastSample(take.samples), p.length() - 1LL));
    ix = static_cast<int>(end);
    if (end == first) continue;
    const auto joined = p.span(first, end - first + 1);
    const auto tipped = withTips
                            ? p2.span(std::min<long long>(first, p2.length()),
                                      std::clamp<long long>(p2.length() - first, 0, end - first))
                            : std::span<const Vec3>{};
    for (std::size_t k = 0; k + 1 < joined.size(); ++k) {
      lines.draw(joined[k], joined[k + 1], path);
      if (k < tipped.size()) lines.draw(joined[k], tipped[k], tip);
    }
  }
}

}  // namespace

namespace curve_take {

void cleanShow(CurveTake take) {
  for (const DisplayRule& rule : kDisplayRules)
    if (rule.cleared) take.curve.show[rule.slot] = false;
}

void showBodyParts(CurveTake take) {
  SHW& show = take.curve.show;
  for (const BodyPartGroup& group : kBodyPartGroups) {
    if (!(show.bodyPart.*group.choice)) continue;
    show[group.middle] = true;
    show[group.end] = true;
  }
}

void showCurvePoints(CurveTake take) {
  for (BoneSlot s : humanoid::kLiveSlots)
    if (Node* holder = take.curve.pointsRoot[s].get()) holder->setActive(take.curve.show[s]);
}

void showEditedCurveLines(CurveTake take) {
  const SHW& show = take.curve.show;
  drawPathLines(take, take.edited.P, take.edited.P2, show.color0E, show.color1E);
}

void showOriginalCurveLines(CurveTake take) {
  const SHW& show = take.curve.show;
  drawPathLines(take, take.IKR.P, take.IKR.P2, show.color0, show.color1);
}

// The renderer gets the edited positions from the range's start up to `end`,
// as far as the edited take holds them.
void renderEditedCurveLines(CurveTake take, long long end) {
  int& ix = take.ix;
  for (const DisplayRule& rule : kDisplayRules) {
    engine::LineRenderer* renderer = take.curve.lineRender.LRX[rule.slot].get();
    if (!rule.refilled || !take.curve.show[rule.slot] || !renderer) continue;
    renderer->setPositionCount(0);
    const Array<Vec3>& source = take.edited.P[rule.slot];
    const int first = std::max(take.iStart, 0);
    const int last = static_cast<int>(std::clamp<long long>(end, 0, source.length()));
    Array<Vec3> positions(static_cast<std::size_t>(std::max(last - first, 0)));
    for (ix = first; ix < last; ++ix) positions[ix - first] = source[ix];
    take.curve.lineRender.P[rule.slot] = positions;
    renderer->setPositionCount(positions.length());
    renderer->setPositions(positions);
  }
}

void showLineRenderers(CurveTake take) {
  for (const DisplayRule& rule : kDisplayRules) {
    engine::LineRenderer* renderer = take.curve.lineRender.LRX[rule.slot].get();
    if (rule.switched && renderer) renderer->node().setActive(take.curve.show[rule.slot]);
  }
}

// Compared with the recorded take, so a curve point moved back exactly counts
// as unmoved. The last used sample keeps its material.
void colorEditedPoints(CurveTake take) {
  const SHW& show = take.curve.show;
  int& ix = take.ix;
  for (const DisplayRule& rule : kDisplayRules) {
    if (!rule.paths || !show[rule.slot]) continue;
    const Array<Ref<Node>>& points = take.curve.points[rule.slot];
    const Array<Vec3>& recorded = take.IKR.P[rule.slot];
    for (ix = std::max(take.iStart, 0); ix < lastSample(take.samples) && ix < points.length();
         ++ix) {
      const Node* point = pointAt(points, ix);
      const Vec3* at = sampleAt(recorded, ix);
      if (!point || !at) continue;
      auto* renderer = point->getComponent<engine::MeshRenderer>();
      if (!renderer) continue;
      const bool moved = !engine::approxEqual(point->position(), *at);
      renderer->setMaterial(moved ? show.editedP : show.cmat0);
    }
  }
}

void toggleShow(CurveTake take, BoneSlot slot) {
  take.curve.show[slot] = !take.curve.show[slot];
  showLineRenderers(take);
  showCurvePoints(take);
}

void showLHand(CurveTake take) {
  toggleShow(take, BoneSlot::LeftHand);
  if (take.doDebug)
    take.owner.log().info(std::string("show L Hand ") +
                          (take.curve.show.LeftHand ? "True" : "False"));
}

void serveDisplayKeys(CurveTake take, engine::Input& in) {
  CRV& curve = take.curve;
  if (in.getKeyDown(curve.doShowEditedP)) curve.showEditedP = true;
  if (in.getKeyDown(curve.doShowOriginal)) curve.showOriginal = !curve.showOriginal;
  if (in.getKeyDown(curve.doShowRotation)) curve.showRotation = !curve.showRotation;
  if (in.getKeyDown(curve.show.bodyPart.setIt)) curve.show.bodyPart.doSet = true;
  if (curve.show.bodyPart.doSet) {
    curve.show.bodyPart.doSet = false;
    cleanShow(take);
    showBodyParts(take);
  }
}

}  // namespace curve_take

void RecorderCore::showBodyParts() { curve_take::showBodyParts(curveTake()); }
void RecorderCore::showCurvePoints() { curve_take::showCurvePoints(curveTake()); }

void RecorderCore::showEditedCurveLines() { curve_take::showEditedCurveLines(curveTake()); }
void RecorderCore::showOriginalCurveLines() { curve_take::showOriginalCurveLines(curveTake()); }
void RecorderCore::showLineRenderers() { curve_take::showLineRenderers(curveTake()); }
void RecorderCore::colorEditedPoints() { curve_take::colorEditedPoints(curveTake()); }

void RecorderCore::showLShoulder() { curve_take::toggleShow(curveTake(), BoneSlot::LeftShoulder); }
void RecorderCore::showLElbo() { curve_take::toggleShow(curveTake(), BoneSlot::LeftLowerArm); }
void RecorderCore::showLHand() { curve_take::showLHand(curveTake()); }
void RecorderCore::showRShoulder() { curve_take::toggleShow(curveTake(), BoneSlot::RightShoulder); }
void RecorderCore::showRElbo() { curve_take::toggleShow(curveTake(), BoneSlot::RightLowerArm); }
void RecorderCore::showRHand() { curve_take::toggleShow(curveTake(), BoneSlot::RightHand); }
void RecorderCore::showLKnee() { curve_take::toggleShow(curveTake(), BoneSlot::LeftLowerLeg); }
void RecorderCore::showLFoot() { curve_take::toggleShow(curveTake(), BoneSlot::LeftFoot); }
void RecorderCore::showRKnee() { curve_take::toggleShow(curveTake(), BoneSlot::RightLowerLeg); }
void RecorderCore::showRFoot() { curve_take::toggleShow(curveTake(), BoneSlot::RightFoot); }

}  // namespace motion_recorder
