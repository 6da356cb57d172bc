// The IK-pass retargeting driver: captures the animated IK goals of hands and
// feet and the hints of elbows and knees in every IK pass, rescales them limb
// by limb in the space of a reference node in the next frame update, and hands
// the results back in that frame's IK pass to the limbs that are switched on.
// Late in the frame it drifts the character along a vector and smooths its
// position.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/curve.hpp"
#include "engine_interface/core/engine.hpp"
#include "humanoid/bones.hpp"

namespace live_ik {

using engine::Curve;
using engine::Node;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

class onAnimIK : public engine::Component {
 public:
  // World positions captured in the last IK pass.
  struct ANM {
    Vec3 lFootP{0, 0, 0}, rFootP{0, 0, 0}, lHandP{0, 0, 0}, rHandP{0, 0, 0};
    Vec3 lElboP{0, 0, 0}, rElboP{0, 0, 0}, lKneeP{0, 0, 0}, rKneeP{0, 0, 0};
    static void reflect(engine::TypeBuilder<ANM>& t);
  };
  // The same positions in the space of `man`.
  struct LOC {
    Vec3 footL{0, 0, 0}, footR{0, 0, 0}, kneeL{0, 0, 0}, kneeR{0, 0, 0};
    Vec3 handL{0, 0, 0}, handR{0, 0, 0}, elboL{0, 0, 0}, elboR{0, 0, 0};
    static void reflect(engine::TypeBuilder<LOC>& t);
  };
  struct BD {
    ANM anm;
    LOC loc;
    static void reflect(engine::TypeBuilder<BD>& t);
  };

  // A position goal or hint, applied while `isOn`.
  struct GoalPoint {
    bool isOn = false;
    Vec3 goalP{0, 0, 0};
    static void reflect(engine::TypeBuilder<GoalPoint>& t);
  };
  // A hand or foot: its position goal blends from the live bone by `pweight`,
  // its rotation goal (while `R`) from the live bone toward `targetR` by `rweight`.
  struct LimbEnd : GoalPoint {
    Quat targetR = engine::identity();
    float pweight = 1;
    float rweight = 1;
    bool R = false;
    static void reflect(engine::TypeBuilder<LimbEnd>& t);
  };
  // A hand; a set `target` overrides its goals.
  struct HandGoal : LimbEnd {
    Ref<Node> target;
    static void reflect(engine::TypeBuilder<HandGoal>& t);
  };
  // An elbow; a set `target` overrides its hint.
  struct ElbowHint : GoalPoint {
    Ref<Node> target;
    static void reflect(engine::TypeBuilder<ElbowHint>& t);
  };
  using RH = HandGoal;
  using LH = HandGoal;
  using RE = ElbowHint;
  using LE = ElbowHint;
  using RF = LimbEnd;
  using LF = LimbEnd;
  using RK = GoalPoint;
  using LK = GoalPoint;

  struct IK {
    RH rHand;
    LH lHand;
    RE rElbo;
    LE lElbo;
    RF rFoot;
    LF lFoot;
    RK rKnee;
    LK lKnee;
    static void reflect(engine::TypeBuilder<IK>& t);
  };

  // Per-axis factor of a limb's goals, times its curve over the clip.
  struct Multiplier {
    Vec3 co{0, 0, 0};
    Ref<Curve> mCurve;
  };
  struct LegMultiplier : Multiplier {
    float kneeCo = 1;  // extra factor of the knee hint
    static void reflect(engine::TypeBuilder<LegMultiplier>& t);
  };
  struct ArmMultiplier : Multiplier {
    float elboCo = 1;  // extra factor of the elbow hint
    static void reflect(engine::TypeBuilder<ArmMultiplier>& t);
  };
  using LR = LegMultiplier;
  using LL = LegMultiplier;
  using LA = ArmMultiplier;
  using RA = ArmMultiplier;

  struct M {
    LR legR;
    LL legL;
    LA armL;
    RA armR;
    static void reflect(engine::TypeBuilder<M>& t);
  };

  struct MV {
    // Drift of the character's node, in scene units per second.
    struct BD {
      bool isOn = true;
      Vec3 co{0, 0, 0};
      Ref<Curve> mCurve;
      bool loopd = true;  // off: the drift stops for good once NTimex reaches stopT
      float stopT = 1;
      static void reflect(engine::TypeBuilder<BD>& t);
    };
    // Each late update keeps rootPCoef of the movement since the last one.
    struct RP {
      bool isOn = true;
      Vec3 rootP{0, 0, 0};
      Vec3 rootPX{0, 0, 0};
      Vec3 rootPLast{0, 0, 0};
      float rootPCoef = 0.5f;
      bool useCurve = false;
      Ref<Curve> mCurve;
      static void reflect(engine::TypeBuilder<RP>& t);
    };
    BD body;
    RP rootP;
    static void reflect(engine::TypeBuilder<MV>& t);
  };

  Ref<Node> man;
  Ref<engine::Animator> animator;
  engine::AnimatorStateInfo animStateInfo;
  float NTimex = 0;
  float NTime = 0;
  humanoid::Bones bones;
  BD body;
  IK ik;
  float aSpeed = 1;
  M multi;
  bool movstop = false;
  MV move;
  float delta = 0;

  static void reflect(engine::TypeBuilder<onAnimIK>& t);

  void start() override;
  void update() override;
  void onIkPass(int layer) override;
  void lateUpdate() override;
};

}  // namespace live_ik
