// What both motion recorders share: the stored fields of a take, its curve
// points and its playback, the frame update, the IK pass and the late update
// around the steps each recorder takes its own way. Each recorder registers
// the shared fields among its own, in the order its stored scenes use.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/animation/clip.hpp"
#include "engine_interface/core/engine.hpp"
#include "humanoid/bones.hpp"
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/take_holders.hpp"
#include "motion_recorder/take_samples.hpp"
#include "motion_recorder/take_setup.hpp"

namespace motion_recorder {

class RecorderCore : public engine::Component {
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

  // --- shared fields ---
  bool isOn = true;
  Ref<engine::Animator> animator;
  float delay = 1;
  iz exe = iz::record;
  r recP = r::aGoal;
  float freq = 0.02f;
  Bones bones;
  PLN playin;
  ikR IKR;
  CRV curve;
  EDT edited;
  KeyCode doEdit = KeyCode::D;
  bool editing = false;
  Ref<engine::Clip> clip;
  float animTime = 5;
  int samplesRec = 0;
  int samples = 0;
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

  // --- engine callbacks ---
  void start() override;
  void update() override;
  void onIkPass(int layer) override;
  void lateUpdate() override;

  void resetRecorder();

  // --- sampling and playback ---
  void recordBonePositions();
  void playOriginalOIK();
  virtual void playEditedOIK() = 0;
  void playOriginalLU();
  virtual void playEditedLU() = 0;

  // --- the selectors behind the play-mode and take keys ---
  void switchPlayMode();
  void switchPlayCurve();

  // --- curve points, the edited take and the trims ---
  virtual void createCurves() = 0;
  void setCurvePoints2Edited();
  void setEditedArrays();
  void editCurvePoints();
  virtual void saveEditedRotations() = 0;
  // The per-frame copies between the curve points and the take (the commit
  // and the facing tips) copy what moved since they last ran; after writing
  // the take's arrays in place from outside, this makes the next ones copy
  // the whole take. Writes through the panel, and the recorder's own, need
  // no call.
  void takeChanged();
  virtual void setStartToNonZero() = 0;
  virtual void setEndToNonZero() = 0;

  // --- curve display ---
  void showBodyParts();
  void showCurvePoints();
  void showEditedCurveLines();
  virtual void renderEditedCurveLines() = 0;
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

  // The working loop index, where the last loop over samples left it.
  int loopIndex() const { return ix; }

 protected:
  // `trunkSpace`: how the trunk slots' rotations are sampled; `playModes`:
  // how many play modes the play-mode key cycles through.
  RecorderCore(Space trunkSpace, int playModes) : trunkSpace_(trunkSpace), playModes_(playModes) {}

  // The recorder's own `recordin`: the slots recorded and read in the IK pass.
  virtual const RCN& recording() const = 0;

  // --- the steps each recorder takes its own way ---
  // Start-up after the bones are bound: the recording set-up or the rebuild
  // of a stored take.
  virtual void startTake() = 0;
  virtual void recordBranch() = 0;
  virtual void playBranch() = 0;
  // What a play press does besides starting the play phase.
  virtual void pressPlay() {}
  // The play phase's steps after the arrow keys.
  virtual void servePlaySteps() {}
  // The end of the recorded facing tips the frame update recomputes.
  virtual long long recordedTipsEnd() const = 0;

  // --- shared steps ---
  CurveTake curveTake();
  void animatorStart();
  void setIKSolvaneTargets();
  // `samplesRec` and `samples` from the clip's length, or `animTime`, by `freq`.
  void sizeTake();
  // Resets the take, places the limb targets, and allocates the recorded
  // positions and rotations of the slots recorded.
  void startRecording();
  // Builds the curve points of a stored take that has none and moves them to
  // the edited take where it holds one.
  void restoreCurvePoints();

  // Runs of the shared fields and methods, for each recorder's registration.
  template <class T>
  static void reflectSwitches(engine::TypeBuilder<T>& t);
  template <class T>
  static void reflectTake(engine::TypeBuilder<T>& t);
  template <class T>
  static void reflectPlayback(engine::TypeBuilder<T>& t);
  template <class T>
  static void reflectSolversAndLabels(engine::TypeBuilder<T>& t);
  template <class T>
  static void reflectPlayMethods(engine::TypeBuilder<T>& t);
  template <class T>
  static void reflectEditedTakeMethods(engine::TypeBuilder<T>& t);
  template <class T>
  static void reflectDisplayMethods(engine::TypeBuilder<T>& t);

  Ref<Node> insta0, insta, instax1, instax2;
  int x = 0;
  int ix = 0;
  float clipTime = 2;
  float samplesf = 0;

 private:
  // A play press starts the take again from the range's start; in point mode
  // the arrow keys step through the range.
  void servePlayPhase(engine::Input& in, float clock);
  // The timed build of the curve points and what follows them each frame.
  void serveTake(float clock);

  Space trunkSpace_;
  int playModes_;
  TakeWatches watches_;
};

template <class T>
void RecorderCore::reflectSwitches(engine::TypeBuilder<T>& t) {
  using C = RecorderCore;
  t.field("isOn", &C::isOn)
      .field("animator", &C::animator)
      .field("delay", &C::delay)
      .field("exe", &C::exe)
      .field("recP", &C::recP);
}

template <class T>
void RecorderCore::reflectTake(engine::TypeBuilder<T>& t) {
  using C = RecorderCore;
  t.field("recordin", &T::recordin)
      .field("playin", &C::playin)
      .field("IKR", &C::IKR)
      .field("curve", &C::curve)
      .field("insta0", &C::insta0, engine::privateField())
      .field("insta", &C::insta, engine::privateField())
      .field("instax1", &C::instax1, engine::privateField())
      .field("instax2", &C::instax2, engine::privateField())
      .field("x", &C::x, engine::privateField())
      .field("ix", &C::ix, engine::privateField())
      .field("edited", &C::edited)
      .field("doEdit", &C::doEdit)
      .field("editing", &C::editing)
      .field("clip", &C::clip, engine::hidden())
      .field("clipTime", &C::clipTime, engine::privateField())
      .field("animTime", &C::animTime)
      .field("samplesf", &C::samplesf, engine::privateField())
      .field("samplesRec", &C::samplesRec, engine::atMost(kMaxSamples))
      .field("samples", &C::samples, engine::atMost(kMaxSamples))
      .field("i", &C::i)
      .field("timex", &C::timex)
      .field("iStart", &C::iStart)
      .field("play", &C::play)
      .field("doPlay", &C::doPlay, engine::hidden())
      .field("keys", &C::keys);
}

template <class T>
void RecorderCore::reflectPlayback(engine::TypeBuilder<T>& t) {
  using C = RecorderCore;
  t.field("playCurve", &C::playCurve)
      .field("playMeth", &C::playMeth)
      .field("NTime", &C::NTime, engine::slider(0, 1))
      .field("rebuildCurves", &C::rebuildCurves)
      .field("weight", &C::weight);
}

template <class T>
void RecorderCore::reflectSolversAndLabels(engine::TypeBuilder<T>& t) {
  using C = RecorderCore;
  t.field("IKSolvane", &C::IKSolvane).field("doDebug", &C::doDebug).field("display", &C::display);
}

template <class T>
void RecorderCore::reflectPlayMethods(engine::TypeBuilder<T>& t) {
  t.method("playOriginalOIK", &T::playOriginalOIK)
      .method("playEditedOIK", &T::playEditedOIK)
      .method("playOriginalLU", &T::playOriginalLU)
      .method("playEditedLU", &T::playEditedLU);
}

template <class T>
void RecorderCore::reflectEditedTakeMethods(engine::TypeBuilder<T>& t) {
  t.method("createCurves", &T::createCurves)
      .method("setCurvePoints2Edited", &T::setCurvePoints2Edited)
      .method("setEditedArrays", &T::setEditedArrays)
      .method("editCurvePoints", &T::editCurvePoints)
      .method("saveEditedRotations", &T::saveEditedRotations);
}

template <class T>
void RecorderCore::reflectDisplayMethods(engine::TypeBuilder<T>& t) {
  t.method("showEditedCurveLines", &T::showEditedCurveLines)
      .method("renderEditedCurveLines", &T::renderEditedCurveLines)
      .method("showLineRenderers", &T::showLineRenderers)
      .method("showOriginalCurveLines", &T::showOriginalCurveLines)
      .method("colorEditedPoints", &T::colorEditedPoints)
      .method("showLShoulder", &T::showLShoulder)
      .method("showLElbo", &T::showLElbo)
      .method("showLHand", &T::showLHand)
      .method("showRShoulder", &T::showRShoulder)
      .method("showRElbo", &T::showRElbo)
      .method("showRHand", &T::showRHand)
      .method("showLKnee", &T::showLKnee)
      .method("showLFoot", &T::showLFoot)
      .method("showRKnee", &T::showRKnee)
      .method("showRFoot", &T::showRFoot);
}

}  // namespace motion_recorder
