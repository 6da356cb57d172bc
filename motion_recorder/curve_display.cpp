// The curve display: per-slot show flags decide which holders of curve points
// are active, which paths are drawn as debug lines and line renderers, and
// which curve points are coloured by whether they left their recorded place.
#include <algorithm>
#include <array>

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
  bool cleared;    // by the body-part shortcut's clean step
  bool pathLines;  // recorded and edited paths drawn, and curve points coloured
  bool tips;       // facing tips drawn with the paths
  bool refilled;   // line renderer refilled from the edited take
  bool activated;  // line renderer shown or hidden by the flag
};

constexpr std::array<DisplayRule, 18> kDisplayRules = {{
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
}};

// The two slots each body-part choice shows.
struct BodyPartGroup {
  bool RecordNPlay::BP::*choice;
  BoneSlot middle, end;
};

constexpr std::array<BodyPartGroup, 4> kBodyPartGroups = {{
    {&RecordNPlay::BP::lArm, BoneSlot::LeftLowerArm, BoneSlot::LeftHand},
    {&RecordNPlay::BP::rArm, BoneSlot::RightLowerArm, BoneSlot::RightHand},
    {&RecordNPlay::BP::lLeg, BoneSlot::LeftLowerLeg, BoneSlot::LeftFoot},
    {&RecordNPlay::BP::rLeg, BoneSlot::RightLowerLeg, BoneSlot::RightFoot},
}};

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

namespace {

// One take's paths as debug lines: what they are drawn from and in which colours.
struct PathLook {
  const RecordNPlay::ikR::p& positions;
  const RecordNPlay::ikR::p2& tips;
  Color path;
  Color tip;
};

}  // namespace

void RecordNPlay::showEditedCurveLines() {
  drawPathLines({edited.P, edited.P2, curve.show.color0E, curve.show.color1E});
}

void RecordNPlay::showOriginalCurveLines() {
  drawPathLines({IKR.P, IKR.P2, curve.show.color0, curve.show.color1});
}

}  // namespace motion_recorder
