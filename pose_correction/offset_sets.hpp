// The containers of a pose fixer, each built from the nine body-part groups:
// the bones (`Body`), the per-entry enable flags (`Activ`), the per-entry
// modes (`MOE`), one offset set (`RPlus`) and the capture request (`FI`).
// Each container reaches its member for an entry of the bone table, so the
// passes are written once over the table.
#pragma once

#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/node.hpp"
#include "engine_interface/core/reflect.hpp"
#include "humanoid/body_parts.hpp"
#include "pose_correction/bone_table.hpp"

namespace pose_correction {

using engine::Vec3;
using NodeRef = engine::Ref<engine::Node>;

// The nine body-part group types over one element type, as every container
// names them.
template <class T>
struct GroupTypes {
  using Root = humanoid::RootGroup<T>;
  using Upbody = humanoid::UpbodyGroup<T>;
  using Headx = humanoid::HeadGroup<T>;
  using LArmx = humanoid::ArmGroup<T>;
  using RArmx = humanoid::ArmGroup<T>;
  using LLegx = humanoid::LegGroup<T>;
  using RLegx = humanoid::LegGroup<T>;
  using LFingers = humanoid::FingersGroup<T>;
  using RFingers = humanoid::FingersGroup<T>;
};

struct Body : GroupTypes<NodeRef> {
  Root root;
  Upbody upbody;
  Headx headx;
  LArmx lArm;
  LFingers lFingers;
  RArmx rArm;
  RFingers rFingers;
  LLegx lLeg;
  RLegx rLeg;

  NodeRef& bone(BoneEntry e);
  const NodeRef& bone(BoneEntry e) const;
  static void reflect(engine::TypeBuilder<Body>& t);
};

// A group of flags, all set.
template <class Group>
Group allOn() {
  Group g;
  g.fill(true);
  return g;
}

struct Activ : GroupTypes<bool> {
  // Every flag starts set.
  Root root = allOn<Root>();
  Upbody upBody = allOn<Upbody>();
  Headx headx = allOn<Headx>();
  LArmx lArm = allOn<LArmx>();
  RArmx rArm = allOn<RArmx>();
  LLegx lLeg = allOn<LLegx>();
  RLegx rLeg = allOn<RLegx>();
  bool lHandF = true;  // all fifteen left finger joints
  bool rHandF = true;
  // Per-joint finger flags: stored and shown, but fingers are enabled per hand.
  LFingers lFingers = allOn<LFingers>();
  RFingers rFingers = allOn<RFingers>();

  // The entry's own flag (for a finger, its per-joint flag).
  bool& flagOf(BoneEntry e);
  // Whether the entry takes part: its own flag, or its hand's flag for a finger.
  bool admits(BoneEntry e) const;
  static void reflect(engine::TypeBuilder<Activ>& t);
};

// Per-entry mode: false multiplies the offset onto the animated pose, true
// replaces the pose by the offset.
struct MOE : GroupTypes<bool> {
  bool Root = false;  // the mode of `root.Hips`
  Upbody upBody;
  Headx headx;
  LArmx lArm;
  RArmx rArm;
  LLegx lLeg;
  RLegx rLeg;
  LFingers lFingers;
  RFingers rFingers;

  bool& equalMode(BoneEntry e);
  bool equalMode(BoneEntry e) const;
  static void reflect(engine::TypeBuilder<MOE>& t);
};

// One offset set: `root.Hips` a position offset along the world axes, every
// other member Euler angles in degrees.
struct RPlus : GroupTypes<Vec3> {
  Root root;
  Upbody upbody;
  Headx headx;
  LArmx lArm;
  RArmx rArm;
  LLegx lLeg;
  RLegx rLeg;
  LFingers lFingers;
  RFingers rFingers;

  Vec3& offset(BoneEntry e);
  const Vec3& offset(BoneEntry e) const;
  static void reflect(engine::TypeBuilder<RPlus>& t);
};

// The capture request: while `fill` is on, the live pose goes into set `i`.
struct FI {
  int i = 0;
  bool fill = false;
  static void reflect(engine::TypeBuilder<FI>& t);
};

}  // namespace pose_correction
