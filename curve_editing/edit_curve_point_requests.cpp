// The editor's late update: the copy key, the labels, the bone cursor and the
// nudge requests of keys and buttons, served in the mode that holds then.
#include <array>
#include <string>

#include "curve_editing/bone_choices.hpp"
#include "curve_editing/edit_curve_point.hpp"
#include "curve_editing/take_access.hpp"

namespace curve_editing {

using E = editCurvePoint;

namespace {

struct Direction {
  engine::KeyCode E::KYS::*key;
  bool E::INS::*flag;
  void (E::*button)();
  int axis;    // world axis of a position nudge
  float sign;  // of the position step
  const char* positionLog;
  const char* positionLabel;
};

// Served in this order.
constexpr std::array<Direction, 6> kDirections = {{
    {&E::KYS::up, &E::INS::up, &E::keyUp, 1, 1, "new position up ", "new position up"},
    {&E::KYS::dwn, &E::INS::dwn, &E::keyDwn, 1, -1, "new position dwn ", "new position dwn"},
    {&E::KYS::rgt, &E::INS::rgt, &E::keyRgt, 0, 1, "new position rgt ", "new position rgt"},
    {&E::KYS::lft, &E::INS::lft, &E::keyLft, 0, -1, "new position lft ", "new position lft"},
    {&E::KYS::fwd, &E::INS::fwd, &E::keyFwd, 2, 1, "new position fwd ", "new position fwd"},
    {&E::KYS::bck, &E::INS::bck, &E::keyBck, 2, -1, "new position bck ", "new position bck"},
}};

struct RotationLabel {
  bool E::INS::*flag;
  const char* text;
};

// In this order the last raised flag's text stays on the label; left comes
// before right here, unlike the serving order.
constexpr std::array<RotationLabel, 6> kRotationLabels = {{
    {&E::INS::up, "new rotation up"},
    {&E::INS::dwn, "new rotation dwn"},
    {&E::INS::lft, "new rotation lft"},
    {&E::INS::rgt, "new rotation rgt"},
    {&E::INS::fwd, "new rotation fwd"},
    {&E::INS::bck, "new rotation bck"},
}};

engine::Vec3 localAxis(E::sd ax) {
  switch (ax) {
    case E::sd::x:
      return {1, 0, 0};
    case E::sd::y:
      return {0, 1, 0};
    case E::sd::z:
      break;
  }
  return {0, 0, 1};
}

}  // namespace

void E::lateUpdate() {
  engine::Input& in = input();
  if (in.getKeyDown(keys.copyToAll)) {
    if (editMeth == em::position) copyPositionToAll();
    if (editMeth == em::rotation) copyRotationToAll();
  }
  if (display.mode) display.mode->text = editMeth == em::position ? "P" : "R";
  if (in.getKeyDown(keys.switchMode)) switchMode();
  serveBoneCursor();
  if (display.editin) display.editin->text = recordNPlay->editing ? "EDT" : " ";
  if (editMeth == em::position)
    servePositionRequests();
  else
    serveRotationRequests();
}

// The cursor reaches `bone` only through the bone label's refresh.
void E::serveBoneCursor() {
  engine::Input& in = input();
  if (in.getKeyDown(keys.switchBoneUp)) {
    bonex = bonex < bones ? bonex + 1 : 0;
    display.bonex = true;
  }
  if (in.getKeyDown(keys.switchBoneDwn)) {
    bonex = bonex < 1 ? bones : bonex - 1;
    display.bonex = true;
  }
  if (display.bone && display.bonex) {
    display.bonex = false;
    if (bonex >= 1 && bonex <= enumCount(b{})) bone = static_cast<b>(bonex - 1);
    display.bone->text = std::string(boneChoice(bone).name);
  }
}

void E::servePositionRequests() {
  for (const Direction& d : kDirections) {
    if (!input().getKeyDown(keys.*d.key) && !(ins.*d.flag)) continue;
    ins.*d.flag = false;
    const float step = pUnit * coef;
    const bool reached = nudgePosition(d.axis, d.sign * step);
    addPositionsToCurvePoints();
    if (!reached) continue;
    if (doDebug) log().info(d.positionLog + engine::formatFloat(step));
    showLastEdit(d.positionLabel);
  }
  // An angle armed by a button in this mode never outlives its request.
  final = 0;
}

// Only bones with a position nudge move.
bool E::nudgePosition(int axis, float step) {
  RecordNPlay& rec = *recordNPlay;
  const humanoid::BoneSlot slot = boneChoice(bone).slot;
  engine::Vec3* position = editedPositionAt(rec, slot, rec.i);
  if (!position || !curvePointAt(rec, slot, rec.i)) return false;
  if (boneChoice(bone).positionNudge) (*position)[axis] += step;
  return true;
}

// The pending request is taken before it is served, so a request that
// faults (no `T`) faults once and is not applied later.
void E::serveRotationRequests() {
  for (const Direction& d : kDirections)
    if (input().getKeyDown(keys.*d.key)) (this->*d.button)();
  const float angle = final;
  const INS raised = ins;
  final = 0;
  ins = INS{};
  if (angle == 0 || !rotateCurrentSample(angle)) return;
  if (doDebug) log().info("new rotation " + engine::formatFloat(angle));
  if (display.debug) {
    for (const RotationLabel& l : kRotationLabels)
      if (raised.*l.flag) display.debug->text = l.text;
    invoke("cleanDisplayDebug", 0.5f);
  }
}

// Turns sample `i` of the chosen slot by `angle` degrees about its local axis
// `ax`; entry and curve point agree afterwards. Root does not turn.
bool E::rotateCurrentSample(float angle) {
  const BoneChoice& choice = boneChoice(bone);
  RecordNPlay& rec = *recordNPlay;
  engine::Quat* rotation = editedRotationAt(rec, choice.slot, rec.i);
  engine::Node* point = curvePointAt(rec, choice.slot, rec.i);
  if (!rotation || !point) return false;
  if (choice.rotationNudge == RotationNudge::none) return true;
  if (choice.rotationNudge == RotationNudge::onPoint) {
    point->rotate(localAxis(ax), angle);
    *rotation = point->rotation();
    return true;
  }
  engine::Node& through = *T;
  through.setRotation(*rotation);
  through.rotate(localAxis(ax), angle);
  *rotation = through.rotation();
  point->setRotation(*rotation);
  return true;
}

void E::showLastEdit(std::string_view text) {
  if (!display.debug) return;
  display.debug->text = std::string(text);
  invoke("cleanDisplayDebug", 0.5f);
}

}  // namespace curve_editing
