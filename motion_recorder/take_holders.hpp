// The holders of both recorders' stored fields: the slots recorded and
// played, the two takes, the curve points and their display, the clock, the
// keys, the weights, the limb solvers and the status labels.
#pragma once

#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/rendering.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "humanoid/per_slot.hpp"
#include "motion_recorder/solvane_ik.hpp"

namespace motion_recorder {

using engine::Color;
using engine::KeyCode;
using humanoid::PerSlot;
using humanoid::PerSlotFromHips;

// Slots' flags: one bool per slot, all set to `value`.
PerSlot<bool> allSlotFlags(bool value);

// The slots recorded, and those whose pose the IK pass reads.
struct RCN {
  using Bones = PerSlot<bool>;
  using rtIK = PerSlot<bool>;
  // Sampling skips a slot whose flag is clear, so that slot's arrays keep what they held.
  Bones bones = allSlotFlags(true);
  rtIK recTypeIK = defaultRecTypeIK();
  static rtIK defaultRecTypeIK();
  static void reflect(engine::TypeBuilder<RCN>& t);
};

struct PLN {
  using Bones = PerSlot<bool>;
  Bones bones = allSlotFlags(true);
  static void reflect(engine::TypeBuilder<PLN>& t);
};

struct ikR {
  using p = PerSlot<Array<Vec3>>;
  using r = PerSlot<Array<Quat>>;
  using p2 = PerSlot<Array<Vec3>>;
  // P and R share one sample index: sampling writes a slot only when both arrays hold that index,
  // and then writes both.
  p P;
  // An all-zero rotation marks a sample as unfilled, and playback then applies neither its
  // position nor its rotation.
  r R;
  p2 P2;
  static void reflect(engine::TypeBuilder<ikR>& t);
};

struct EDT {
  using p = PerSlot<Array<Vec3>>;
  using r = PerSlot<Array<Quat>>;
  using p2 = PerSlot<Array<Vec3>>;
  // Playing the edited take needs more than this flag: at least one live slot must also have a
  // non-empty rotation array.
  bool isSet = false;
  p P;
  r R;
  p2 P2;
  static void reflect(engine::TypeBuilder<EDT>& t);
};

struct PTS : PerSlot<Array<Ref<Node>>> {
  bool isSet = false;
  static void reflect(engine::TypeBuilder<PTS>& t);
};
using PTR = PerSlot<Ref<Node>>;

struct BP {
  bool doSet = false;
  KeyCode setIt = KeyCode::S;
  bool Spine = false, rArm = false, lArm = false, rLeg = false, lLeg = false;
  static void reflect(engine::TypeBuilder<BP>& t);
};

struct SHW : PerSlot<bool> {
  BP bodyPart;
  float lineLength = 0.3f;
  Color color0{1, 1, 1, 1};
  // Components run from 0 to 1: 0.92156863 is 235/255 and 0.015686275 is 4/255, which gives
  // yellow.
  Color color0E{1, 0.92156863f, 0.015686275f, 1};
  Color color1{0, 1, 0, 1};
  Color color1E{0, 1, 1, 1};
  Ref<engine::Material> cmat0, cmat0F, editedP, editedR;
  static void reflect(engine::TypeBuilder<SHW>& t);
};

struct LR {
  using lr = PerSlot<Ref<engine::LineRenderer>>;
  using p = PerSlot<Array<Vec3>>;
  lr LRX;
  p P;
  static void reflect(engine::TypeBuilder<LR>& t);
};

struct CRV {
  PTS points;
  KeyCode doShowRotation = KeyCode::R;
  bool showRotation = false;
  KeyCode doShowEditedP = KeyCode::E;
  bool showEditedP = false;
  KeyCode doShowOriginal = KeyCode::W;
  bool showOriginal = false;
  PTR pointsRoot;
  SHW show;
  Ref<Node> rootx;
  Ref<Node> empty;
  bool render = false;
  LR lineRender;
  static void reflect(engine::TypeBuilder<CRV>& t);
};

struct TX {
  // In time mode timeNow is the clock minus startT. With startT 2.0 and a period of 0.1, a clock
  // of 2.05 gives 0.05 and the sample stays; a clock of 2.12 gives 0.12, so playback moves on one
  // sample and startT becomes 2.12.
  float timeNow = 0, startT = 0, startT0 = 0, timeSample = 0;
  static void reflect(engine::TypeBuilder<TX>& t);
};

struct KYS {
  KeyCode startToNonZeroStart = KeyCode::A;
  KeyCode endToNonZeroStart = KeyCode::Z;
  KeyCode selectPlayMode = KeyCode::LeftAlt;
  int pmSelected = 0;
  KeyCode selectPlayCurve = KeyCode::LeftControl;
  int pcSelected = 0;
  static void reflect(engine::TypeBuilder<KYS>& t);
};

struct INS {
  bool frameUp = false, frameDwn = false;
  static void reflect(engine::TypeBuilder<INS>& t);
};

struct W {
  using p = PerSlotFromHips<float>;
  using r = PerSlotFromHips<float>;
  // A limb's hint is weighted by P alone, while its goal uses P for position and R for rotation.
  p P = ones();
  r R = ones();
  static PerSlotFromHips<float> ones();
  static void reflect(engine::TypeBuilder<W>& t);
};

struct Limb {
  // While this is set, the IK pass writes no goal or hint for the limb.
  bool use = false;
  // The member shares its type's name, so the type is qualified; the bare name would change
  // meaning within the class.
  Ref<motion_recorder::SolvaneIK> SolvaneIK;
  // Follows the position and rotation of the limb's end slot, while Hint follows only the middle
  // slot's position; playback skips either one when it is null.
  Ref<Node> Target;
  Ref<Node> Hint;
  static void reflect(engine::TypeBuilder<Limb>& t);
};
using RH = Limb;
using LH = Limb;
using RF = Limb;
using LF = Limb;

struct EIK {
  bool use = false;
  // The four aliases all name Limb, which lets the playback table reach each of these members
  // through one pointer-to-member type.
  RH rHand;
  LH lHand;
  RF rFoot;
  LF lFoot;
  static void reflect(engine::TypeBuilder<EIK>& t);
};

struct DSP {
  Ref<engine::Text> timeNow, freq, i, samples, playmode, playcurve;
  static void reflect(engine::TypeBuilder<DSP>& t);
};

}  // namespace motion_recorder
