// The variant motion recorder: the take of RecordNPlay with the trunk sampled
// by world rotation, sample i rewritten in every IK pass of its period, the
// edited take played sample by sample without blending, and a play-mode key
// that cycles time, ntime and point. It has no restart, frame steps, sliders
// or automatic limb-solver set-up.
#pragma once

#include "motion_recorder/record_n_play.hpp"

namespace motion_recorder {

class ikRecordNPlay : public engine::Component {
 public:
  using iz = RecordNPlay::iz;
  using r = RecordNPlay::r;
  using pc = RecordNPlay::pc;
  using pm = RecordNPlay::pm;

  using Bones = RecordNPlay::Bones;

  struct RCN {
    using Bones = PerSlot<bool>;
    using rtIK = PerSlot<bool>;
    Bones bones = allSlotFlags(true);
    rtIK recTypeIK = RecordNPlay::RCN::defaultRecTypeIK();
    static void reflect(engine::TypeBuilder<RCN>& t);
  };

  using PLN = RecordNPlay::PLN;
  using ikR = RecordNPlay::ikR;
  using EDT = RecordNPlay::EDT;
  using PTS = RecordNPlay::PTS;
  using PTR = RecordNPlay::PTR;
  using BP = RecordNPlay::BP;
  using SHW = RecordNPlay::SHW;
  using LR = RecordNPlay::LR;
  using CRV = RecordNPlay::CRV;
  using TX = RecordNPlay::TX;
  using KYS = RecordNPlay::KYS;
  using W = RecordNPlay::W;
  using Limb = RecordNPlay::Limb;
  using RH = RecordNPlay::RH;
  using LH = RecordNPlay::LH;
  using RF = RecordNPlay::RF;
  using LF = RecordNPlay::LF;
  using EIK = RecordNPlay::EIK;
  using DSP = RecordNPlay::DSP;

  // --- fields, in declaration order ---
  bool isOn = true;
  Ref<engine::Animator> animator;
  float delay = 1;
  iz exe = iz::record;
  r recP = r::aGoal;
  float freq = 0.02f;
  Bones bones;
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
  int samples = 100;
  int i = 0;
  TX timex;
  int iStart = 0;
  KeyCode play = KeyCode::Space;
  bool doPlay = false;
  KYS keys;
  pc playCurve = pc::edited;
  pm playMeth = pm::time;
  float NTime = 0;
  KeyCode rebuildCurves = KeyCode::Y;
  W weight;
  EIK IKSolvane;
  bool doDebug = false;
  DSP display;

  static void reflect(engine::TypeBuilder<ikRecordNPlay>& t);

  // --- engine callbacks ---
  void start() override;
  void update() override;
  void onIkPass(int layer) override;
  void lateUpdate() override;

  void resetRecorder();

  // --- sampling and playback ---
  void recordBonePositions();
  void playOriginalOIK();
  void playEditedOIK();
  void playOriginalLU();
  void playEditedLU();

  // --- curve points, the edited take and the trims ---
  void createCurves();
  void setCurvePoints2Edited();
  void setEditedArrays();
  void editCurvePoints();
  void saveEditedRotations();
  void setStartToNonZero();
  void setEndToNonZero();

  // --- curve display ---
  void showBodyParts();
  void showCurvePoints();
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

 private:
  CurveTake curveTake();
  void animatorStart();
  void setIKSolvaneTargets();
  void recordBranch();
  void playBranch();
  void servePlayPhase(engine::Input& in, float clock);
  void selectPlayMode();
  void selectPlayCurve();
  void cleanShow();
};

}  // namespace motion_recorder
