// The motion recorder: samples a humanoid character's bones, root, body and IK
// goals and hints into per-slot arrays, turns the take into curve points that
// the curve editors move, keeps an edited copy of the take and replays either.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/clip.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/rendering.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "humanoid/bones.hpp"
#include "humanoid/per_slot.hpp"
#include "motion_recorder/solvane_ik.hpp"

namespace curve_editing {
class sliderMinMax;
}

namespace motion_recorder {

struct CurveTake;

using engine::Color;
using engine::KeyCode;
using humanoid::PerSlot;
using humanoid::PerSlotFromHips;

// Slots' flags: one bool per slot, all set to `value`.
PerSlot<bool> allSlotFlags(bool value);

class RecordNPlay : public engine::Component {
 public:
  enum class iz { record = 0, play = 1 };
  enum class r { aGoal = 0, bone = 1 };
  enum class pc { edited = 0, original = 1 };
  enum class pm { time = 0, ntime = 1, point = 2 };
  friend constexpr int enumCount(iz) { return 2; }
  friend constexpr int enumCount(r) { return 2; }
  friend constexpr int enumCount(pc) { return 2; }
  friend constexpr int enumCount(pm) { return 3; }

  using Bones = humanoid::Bones;

  struct RCN {
    using Bones = PerSlot<bool>;
    using rtIK = PerSlot<bool>;
    Ref<engine::Slider> sliderMax;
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
    p P;
    r R;
    p2 P2;
    static void reflect(engine::TypeBuilder<ikR>& t);
  };

  struct EDT {
    using p = PerSlot<Array<Vec3>>;
    using r = PerSlot<Array<Quat>>;
    using p2 = PerSlot<Array<Vec3>>;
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
    p P = ones();
    r R = ones();
    static PerSlotFromHips<float> ones();
    static void reflect(engine::TypeBuilder<W>& t);
  };

  struct Limb {
    bool use = false;
    Ref<motion_recorder::SolvaneIK> SolvaneIK;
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

  // --- fields, in declaration order ---
  bool isOn = true;
  Ref<engine::Animator> animator;
  float delay = 1;
  iz exe = iz::record;
  r recP = r::aGoal;
  bool playSet = false;
  float freq = 0.02f;
  Ref<engine::Slider> sliderFreq;
  Bones bones;
  engine::AnimatorStateInfo animStateInfo;
  float NTimex = 0;
  Ref<engine::Slider> sliderNTime;
  Ref<curve_editing::sliderMinMax> sliderMinMax;
  RCN recordin;
  PLN playin;
  ikR IKR;
  CRV curve;

 private:
  Ref<Node> insta0, insta, instax1, instax2;
  int x = 0;
  int ix = 0;

 public:
  EDT edited;
  KeyCode doEdit = KeyCode::D;
  bool editing = false;
  Ref<engine::Clip> clip;

 private:
  float clipTime = 2;

 public:
  float animTime = 5;

 private:
  float samplesf = 0;

 public:
  int samplesRec = 0;
  int samples = 0;
  int i = 0;
  TX timex;
  int iStart = 0;
  KeyCode play = KeyCode::Space;
  bool doPlay = false;
  KYS keys;
  INS ins;
  pc playCurve = pc::edited;
  pm playMeth = pm::time;
  float NTime = 0;
  KeyCode rebuildCurves = KeyCode::Y;
  W weight;
  bool solvaneDefault = true;
  EIK IKSolvane;
  bool doDebug = false;
  DSP display;

  static void reflect(engine::TypeBuilder<RecordNPlay>& t);

  // --- engine callbacks ---
  void start() override;
  void update() override;
  void onIkPass(int layer) override;
  void lateUpdate() override;

  // --- start-up and recording set-up ---
  void startAgain();
  void startRecordin();
  void resetRecorder();

  // --- sampling and trims ---
  void recordBonePositions();
  void setStartToNonZero();
  void setEndToNonZero();

  // --- playback in the IK pass and late in the frame ---
  void playOriginalOIK();
  void playEditedOIK();
  void playOriginalLU();
  void playEditedLU();

  // --- control loop ---
  void switchOnEdit();
  void switchPlayMode();
  void switchPlayCurve();
  void frameUp();
  void frameDwn();
  void setSolvaneIKFirstPose();

  // --- curve points and the edited take ---
  void createCurves();
  void setCurvePoints2Edited();
  void setEditedArrays();
  void editCurvePoints();
  void saveEditedRotations();

  // --- curve display ---
  void showBodyParts();
  void showCurvePoints();
  void cleanShowCurvePoints();
  void showEditedCurveLines();
  void renderEditedCurveLines();
  void showLineRenderers();
  void showOriginalCurveLines();
  void colorEditedPoints();
  void showLShoulder();
  void showLElbo();
  void showLHand();
  void showRShoulder();
  void showRElbo();
  void showRHand();
  void showLKnee();
  void showLFoot();
  void showRKnee();
  void showRFoot();

  // The working loop index, for tests and the panel.
  int loopIndex() const { return ix; }
  Node* lastHolder() const { return insta0.get(); }
  Node* lastCurvePoint() const { return insta.get(); }

 private:
  CurveTake curveTake();
  void animatorStart();
  void setIKSolvaneTargets();
  // A take longer than the recorder allocates is refused, with a warning,
  // as an empty one.
  void checkTakeSize();
  void recordBranch();
  // The end trim; false when it stopped at a sample without a curve point.
  bool trimEnd();
  void playBranch();
  void cleanShow();
  void frameStep(int direction);
  // Whether the edited take's arrays exist for the current take.
  bool editedTakeReady() const;
};

}  // namespace motion_recorder
