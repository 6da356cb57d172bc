/*
 * Rescales the animated hand, foot, elbow and knee positions in the space of `man` and feeds them
 * back as IK goals. The work spans frames: onIkPass captures the animator's goals into `body`, the
 * next update scales that capture and stores world goals in `ik`, and the following onIkPass hands
 * over those that are switched on. Tables of accessors drive the loops, so left and right share
 * one path. lateUpdate is separate: it drifts the node and scales down its movement. `bones`,
 * filled in start, decides which limbs take part.
 */
#include "live_ik/on_anim_ik.hpp"

#include <array>
#include <string>
#include <variant>

#include "humanoid/clip_time.hpp"
#include "live_ik/curve_value.hpp"

namespace live_ik {

namespace {

using engine::AvatarIKGoal;
using engine::AvatarIKHint;
using humanoid::BoneSlot;
using ANM = onAnimIK::ANM;
using LOC = onAnimIK::LOC;
using IK = onAnimIK::IK;
using M = onAnimIK::M;
using GoalPoint = onAnimIK::GoalPoint;
using LimbEnd = onAnimIK::LimbEnd;
using Multiplier = onAnimIK::Multiplier;

// A hand or foot goal, or an elbow or knee hint.
using IkPoint = std::variant<AvatarIKGoal, AvatarIKHint>;

Vec3 positionOf(engine::Animator& animator, const IkPoint& point) {
  if (const auto* goal = std::get_if<AvatarIKGoal>(&point)) return animator.ikPosition(*goal);
  return animator.ikHintPosition(std::get<AvatarIKHint>(point));
}

// Weight 1 and the position.
void place(engine::Animator& animator, const IkPoint& point, Vec3 position) {
  if (const auto* goal = std::get_if<AvatarIKGoal>(&point)) {
    animator.setIkPositionWeight(*goal, 1);
    animator.setIkPosition(*goal, position);
    return;
  }
  const AvatarIKHint hint = std::get<AvatarIKHint>(point);
  animator.setIkHintPositionWeight(hint, 1);
  animator.setIkHintPosition(hint, position);
}

// Every goal and hint with its capture, its local copy and its rescaling:
// goalP.a = local.a * (co.a * k * curve), k being 1 for hands and feet. A
// limb's goal and hint are handed over only while its hand or foot bone is
// bound.
struct PointRule {
  // A function rather than a member pointer, since the records in IK differ in type and are
  // reached here through their common GoalPoint base.
  GoalPoint& (*record)(IK&);
  Vec3 ANM::*world;
  Vec3 LOC::*local;
  IkPoint ik;
  const Multiplier& (*multiplier)(const M&);
  // Extra factor for the middle joint: kneeCo or elboCo, on top of the co it shares with the foot
  // or hand.
  float (*k)(const M&);
  BoneSlot limb;
};

float one(const M&) { return 1; }

// In capture order.
const std::array<PointRule, 8> kPoints = {{
    {[](IK& ik) -> GoalPoint& { return ik.lFoot; }, &ANM::lFootP, &LOC::footL,
     AvatarIKGoal::LeftFoot, [](const M& m) -> const Multiplier& { return m.legL; }, one,
     BoneSlot::LeftFoot},
    {[](IK& ik) -> GoalPoint& { return ik.rFoot; }, &ANM::rFootP, &LOC::footR,
     AvatarIKGoal::RightFoot, [](const M& m) -> const Multiplier& { return m.legR; }, one,
     BoneSlot::RightFoot},
    {[](IK& ik) -> GoalPoint& { return ik.lKnee; }, &ANM::lKneeP, &LOC::kneeL,
     AvatarIKHint::LeftKnee, [](const M& m) -> const Multiplier& { return m.legL; },
     [](const M& m) { return m.legL.kneeCo; }, BoneSlot::LeftFoot},
    {[](IK& ik) -> GoalPoint& { return ik.rKnee; }, &ANM::rKneeP, &LOC::kneeR,
     AvatarIKHint::RightKnee, [](const M& m) -> const Multiplier& { return m.legR; },
     [](const M& m) { return m.legR.kneeCo; }, BoneSlot::RightFoot},
    {[](IK& ik) -> GoalPoint& { return ik.lHand; }, &ANM::lHandP, &LOC::handL,
     AvatarIKGoal::LeftHand, [](const M& m) -> const Multiplier& { return m.armL; }, one,
     BoneSlot::LeftHand},
    {[](IK& ik) -> GoalPoint& { return ik.rHand; }, &ANM::rHandP, &LOC::handR,
     AvatarIKGoal::RightHand, [](const M& m) -> const Multiplier& { return m.armR; }, one,
     BoneSlot::RightHand},
    {[](IK& ik) -> GoalPoint& { return ik.lElbo; }, &ANM::lElboP, &LOC::elboL,
     AvatarIKHint::LeftElbow, [](const M& m) -> const Multiplier& { return m.armL; },
     [](const M& m) { return m.armL.elboCo; }, BoneSlot::LeftHand},
    {[](IK& ik) -> GoalPoint& { return ik.rElbo; }, &ANM::rElboP, &LOC::elboR,
     AvatarIKHint::RightElbow, [](const M& m) -> const Multiplier& { return m.armR; },
     [](const M& m) { return m.armR.elboCo; }, BoneSlot::RightHand},
}};

// Hands and feet with their live bones.
struct EndRule {
  LimbEnd& (*record)(IK&);
  BoneSlot bone;
  AvatarIKGoal goal;
  bool rotationNeedsPosition;  // a hand's rotation goal goes out only with its position goal
  // Ties this table to the order of kPoints: 0 and 1 are the feet, 4 and 5 the hands. Moving an
  // entry there without changing these numbers would blend a limb toward another point's position.
  std::size_t point;           // its entry in kPoints
};

// Hands, then feet.
const std::array<EndRule, 4> kEnds = {{
    {[](IK& ik) -> LimbEnd& { return ik.lHand; }, BoneSlot::LeftHand, AvatarIKGoal::LeftHand, true,
     4},
    {[](IK& ik) -> LimbEnd& { return ik.rHand; }, BoneSlot::RightHand, AvatarIKGoal::RightHand,
     true, 5},
    {[](IK& ik) -> LimbEnd& { return ik.lFoot; }, BoneSlot::LeftFoot, AvatarIKGoal::LeftFoot, false,
     0},
    {[](IK& ik) -> LimbEnd& { return ik.rFoot; }, BoneSlot::RightFoot, AvatarIKGoal::RightFoot,
     false, 1},
}};

struct HandTarget {
  onAnimIK::HandGoal& (*record)(IK&);
  AvatarIKGoal goal;
  BoneSlot limb;
};
const std::array<HandTarget, 2> kHandTargets = {{
    {[](IK& ik) -> onAnimIK::HandGoal& { return ik.lHand; }, AvatarIKGoal::LeftHand,
     BoneSlot::LeftHand},
    {[](IK& ik) -> onAnimIK::HandGoal& { return ik.rHand; }, AvatarIKGoal::RightHand,
     BoneSlot::RightHand},
}};

struct ElbowTarget {
  onAnimIK::ElbowHint& (*record)(IK&);
  AvatarIKHint hint;
  BoneSlot limb;
};
const std::array<ElbowTarget, 2> kElbowTargets = {{
    {[](IK& ik) -> onAnimIK::ElbowHint& { return ik.lElbo; }, AvatarIKHint::LeftElbow,
     BoneSlot::LeftHand},
    {[](IK& ik) -> onAnimIK::ElbowHint& { return ik.rElbo; }, AvatarIKHint::RightElbow,
     BoneSlot::RightHand},
}};

// Registers the members a record inherits, in the record's own order.
template <class T>
void reflectGoalPoint(engine::TypeBuilder<T>& t) {
  t.field("isOn", &GoalPoint::isOn).field("goalP", &GoalPoint::goalP);
}

}  // namespace

void onAnimIK::ANM::reflect(engine::TypeBuilder<ANM>& t) {
  t.field("lFootP", &ANM::lFootP)
      .field("rFootP", &ANM::rFootP)
      .field("lHandP", &ANM::lHandP)
      .field("rHandP", &ANM::rHandP)
      .field("lElboP", &ANM::lElboP)
      .field("rElboP", &ANM::rElboP)
      .field("lKneeP", &ANM::lKneeP)
      .field("rKneeP", &ANM::rKneeP);
}

void onAnimIK::LOC::reflect(engine::TypeBuilder<LOC>& t) {
  t.field("footL", &LOC::footL)
      .field("footR", &LOC::footR)
      .field("kneeL", &LOC::kneeL)
      .field("kneeR", &LOC::kneeR)
      .field("handL", &LOC::handL)
      .field("handR", &LOC::handR)
      .field("elboL", &LOC::elboL)
      .field("elboR", &LOC::elboR);
}

void onAnimIK::BD::reflect(engine::TypeBuilder<BD>& t) {
  t.field("anm", &BD::anm).field("loc", &BD::loc);
}

void onAnimIK::GoalPoint::reflect(engine::TypeBuilder<GoalPoint>& t) { reflectGoalPoint(t); }

void onAnimIK::LimbEnd::reflect(engine::TypeBuilder<LimbEnd>& t) {
  reflectGoalPoint(t);
  t.field("targetR", &LimbEnd::targetR)
      .field("pweight", &LimbEnd::pweight)
      .field("rweight", &LimbEnd::rweight)
      .field("R", &LimbEnd::R);
}

void onAnimIK::HandGoal::reflect(engine::TypeBuilder<HandGoal>& t) {
  using H = HandGoal;
  reflectGoalPoint(t);
  // target is registered in among LimbEnd's own fields, so they are listed one by one here instead
  // of through LimbEnd::reflect.
  t.field("targetR", &LimbEnd::targetR)
      .field("target", &H::target)
      .field("pweight", &LimbEnd::pweight)
      .field("rweight", &LimbEnd::rweight)
      .field("R", &LimbEnd::R);
}

void onAnimIK::ElbowHint::reflect(engine::TypeBuilder<ElbowHint>& t) {
  reflectGoalPoint(t);
  t.field("target", &ElbowHint::target);
}

void onAnimIK::IK::reflect(engine::TypeBuilder<IK>& t) {
  t.field("rHand", &IK::rHand)
      .field("lHand", &IK::lHand)
      .field("rElbo", &IK::rElbo)
      .field("lElbo", &IK::lElbo)
      .field("rFoot", &IK::rFoot)
      .field("lFoot", &IK::lFoot)
      .field("rKnee", &IK::rKnee)
      .field("lKnee", &IK::lKnee);
}

void onAnimIK::LegMultiplier::reflect(engine::TypeBuilder<LegMultiplier>& t) {
  using L = LegMultiplier;
  t.field("co", &Multiplier::co).field("kneeCo", &L::kneeCo).field("mCurve", &Multiplier::mCurve);
}

void onAnimIK::ArmMultiplier::reflect(engine::TypeBuilder<ArmMultiplier>& t) {
  using A = ArmMultiplier;
  t.field("co", &Multiplier::co).field("elboCo", &A::elboCo).field("mCurve", &Multiplier::mCurve);
}

void onAnimIK::M::reflect(engine::TypeBuilder<M>& t) {
  t.field("legR", &M::legR).field("legL", &M::legL).field("armL", &M::armL).field("armR", &M::armR);
}

void onAnimIK::MV::BD::reflect(engine::TypeBuilder<BD>& t) {
  t.field("isOn", &BD::isOn)
      .field("co", &BD::co)
      .field("mCurve", &BD::mCurve)
      .field("loopd", &BD::loopd)
      .field("stopT", &BD::stopT);
}

void onAnimIK::MV::RP::reflect(engine::TypeBuilder<RP>& t) {
  t.field("isOn", &RP::isOn)
      .field("rootP", &RP::rootP)
      .field("rootPX", &RP::rootPX)
      .field("rootPLast", &RP::rootPLast)
      .field("rootPCoef", &RP::rootPCoef)
      .field("useCurve", &RP::useCurve)
      .field("mCurve", &RP::mCurve);
}

void onAnimIK::MV::reflect(engine::TypeBuilder<MV>& t) {
  t.field("body", &MV::body).field("rootP", &MV::rootP);
}

void onAnimIK::reflect(engine::TypeBuilder<onAnimIK>& t) {
  t.field("man", &onAnimIK::man)
      .field("animator", &onAnimIK::animator)
      .field("animStateInfo", &onAnimIK::animStateInfo)
      .field("NTimex", &onAnimIK::NTimex)
      .field("NTime", &onAnimIK::NTime)
      .field("bones", &onAnimIK::bones)
      .field("body", &onAnimIK::body)
      .field("ik", &onAnimIK::ik)
      .field("aSpeed", &onAnimIK::aSpeed)
      .field("multi", &onAnimIK::multi)
      .field("movstop", &onAnimIK::movstop)
      .field("move", &onAnimIK::move)
      .field("delta", &onAnimIK::delta);
}

// Must run before update, which reads bones and treats an empty slot as a missing limb.
void onAnimIK::start() { humanoid::bindBones(bones, animator); }

void onAnimIK::update() {
  // Kept for lateUpdate, which scales the drift by it.
  delta = time().deltaTime();
  engine::Animator& anim = *animator;
  animStateInfo = anim.currentState(0);
  NTimex = animStateInfo.normalizedTime;
  NTime = humanoid::normalizedClipTime(NTimex);
  anim.speed = aSpeed;

  // The last IK pass's capture, rescaled in the space of `man`. The goals
  // are worked out aside and written limb by limb, so that a limb whose
  // bone is missing hands over no man-space value as a world goal.
  std::array<Vec3, kPoints.size()> scaled{};
  for (std::size_t n = 0; n < kPoints.size(); ++n) {
    const PointRule& p = kPoints[n];
    const Multiplier& m = p.multiplier(multi);
    const float k = p.k(multi);
    // An absent curve gives 0, which collapses the point onto the origin of `man` rather than
    // leaving it where the animation had it.
    const float c = curveAt(m.mCurve, NTime);
    const Vec3 local = body.loc.*p.local;
    // Axis by axis: local (0.1, 0.5, 0.2) with co (1, 2, 1), k 1 and c 0.5 has factors (0.5, 1,
    // 0.5) and gives (0.05, 0.5, 0.1).
    for (int a = 0; a < 3; ++a) scaled[n][a] = local[a] * (m.co[a] * k * c);
  }

  // Back to world space, limb by limb: hands and feet blended with their
  // live bones, then the knees and elbows of the limbs whose bone is bound.
  const Node& frame = *man;
  // The fault is held back until the loops are done, so the limbs that have bones still get this
  // frame's goals. With several bones missing, the last one in kEnds order is named.
  const BoneSlot* missing = nullptr;
  for (const EndRule& e : kEnds) {
    const Node* bone = bones[e.bone].get();
    if (!bone) {
      missing = &e.bone;
      continue;
    }
    LimbEnd& end = e.record(ik);
    const Vec3 b = bone->position();
    // pweight 0 leaves the goal on the live bone and 1 takes the rescaled point in full: bone at
    // height 1, point at 2 and pweight 0.25 give 1.25. The clamp keeps the goal between the two.
    end.goalP = b + (frame.transformPoint(scaled[e.point]) - b) * engine::clamp01(end.pweight);
  }
  for (const EndRule& e : kEnds) {
    LimbEnd& end = e.record(ik);
    // targetR is both input and result. At rweight 1 it stays as it is, at 0 it becomes the bone's
    // rotation, and in between each frame starts from the last result: a 40 degree gap to a still
    // bone at 0.5 goes to 20, then 10.
    if (const Node* bone = bones[e.bone].get(); bone && end.R)
      end.targetR = engine::slerp(bone->rotation(), end.targetR, end.rweight);
  }
  for (std::size_t n = 0; n < kPoints.size(); ++n) {
    const PointRule& p = kPoints[n];
    // Hints are not blended with a live bone; the rescaled point is used directly. The bone tested
    // is the hand or foot at the limb's end, not the knee or elbow.
    if (std::holds_alternative<AvatarIKHint>(p.ik) && bones[p.limb])
      p.record(ik).goalP = frame.transformPoint(scaled[n]);
  }
  if (missing)
    engine::raiseFault("no bone bound for " + std::string(humanoid::boneSlotName(*missing)));
}

void onAnimIK::onIkPass(int /*layer*/) {
  engine::Animator& anim = *animator;
  // Has to come before place() below, which overwrites the same animator goals; captured
  // afterwards, the next update would rescale its own output.
  for (const PointRule& p : kPoints) body.anm.*p.world = positionOf(anim, p.ik);
  const Node& frame = *man;
  // Local to `man`, so the capture keeps its meaning when `man` moves or turns before the next
  // update.
  for (const PointRule& p : kPoints)
    body.loc.*p.local = frame.inverseTransformPoint(body.anm.*p.world);

  // A limb whose bone is missing keeps its animated goal and hint.
  for (const PointRule& p : kPoints)
    if (const GoalPoint& goal = p.record(ik); goal.isOn && bones[p.limb])
      place(anim, p.ik, goal.goalP);
  for (const EndRule& e : kEnds) {
    const LimbEnd& end = e.record(ik);
    if (!end.R || !bones[e.bone]) continue;
    // For a hand with isOn off the weight still goes to 1, but the rotation goal is left as the
    // animator has it. A foot gets targetR either way.
    anim.setIkRotationWeight(e.goal, 1);
    if (end.isOn || !e.rotationNeedsPosition) anim.setIkRotation(e.goal, end.targetR);
  }

  // Target nodes come last so that they win over the rescaled goals. Weights need no setting: the
  // same isOn, bone and R tests have already raised them to 1 above.
  for (const HandTarget& h : kHandTargets) {
    const HandGoal& hand = h.record(ik);
    if (!hand.isOn || !hand.target || !bones[h.limb]) continue;
    anim.setIkPosition(h.goal, hand.target->position());
    if (hand.R) anim.setIkRotation(h.goal, hand.target->rotation());
  }
  // An elbow follows its node in position only; without a target it keeps the hint placed above.
  for (const ElbowTarget& e : kElbowTargets) {
    const ElbowHint& elbow = e.record(ik);
    if (elbow.isOn && elbow.target && bones[e.limb])
      anim.setIkHintPosition(e.hint, elbow.target->position());
  }
}

void onAnimIK::lateUpdate() {
  MV::BD& drift = move.body;
  // With stopT 0.8 the drift runs at 0.79 and ends at 0.8. Tested before the move, so the stopping
  // frame adds nothing. movstop is not cleared here, so turning loopd on later does not restart
  // the drift.
  if (!drift.loopd && NTimex >= drift.stopT) movstop = true;
  if (drift.isOn && !movstop)
    node().setPosition(node().position() + drift.co * delta * curveAt(drift.mCurve, NTime));

  // Runs after the drift, so the drift is scaled along with any other movement since the last
  // frame.
  MV::RP& smooth = move.rootP;
  if (!smooth.isOn) return;
  smooth.rootP = node().position();
  Vec3 d = smooth.rootP - smooth.rootPLast;
  if (smooth.useCurve) d = d * curveAt(smooth.mCurve, NTime);
  // Only part of the step is kept: last 1, now 1.4 and rootPCoef 0.5, without the curve, put the
  // node at 1.2.
  smooth.rootPX = smooth.rootPLast + d * smooth.rootPCoef;
  node().setPosition(smooth.rootPX);
  // Stores the placed position, not the one read, so the next step is measured from where the node
  // was put.
  smooth.rootPLast = smooth.rootPX;
}

}  // namespace live_ik
