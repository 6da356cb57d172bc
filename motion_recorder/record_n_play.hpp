// The motion recorder: samples a humanoid character's bones, root, body and IK
// goals and hints into per-slot arrays, turns the take into curve points that
// the curve editors move, keeps an edited copy of the take and replays either.
// Beyond the shared core it restarts, steps frames by the sliders, blends the
// edited take in time mode and sets up the limb solvers on the first play.
#pragma once

#include "motion_recorder/recorder_core.hpp"

namespace curve_editing {
class sliderMinMax;
}

namespace motion_recorder {

class RecordNPlay : public RecorderCore {
 public:
  // The recorded slots, with the slider whose maximum the end trim sets.
  struct RCN : motion_recorder::RCN {
    Ref<engine::Slider> sliderMax;
    static void reflect(engine::TypeBuilder<RCN>& t);
  };

  RecordNPlay() : RecorderCore(Space::Local, 2) {}

  // --- fields of this recorder alone ---
  bool playSet = false;
  Ref<engine::Slider> sliderFreq;
  engine::AnimatorStateInfo animStateInfo;
  float NTimex = 0;
  Ref<engine::Slider> sliderNTime;
  Ref<curve_editing::sliderMinMax> sliderMinMax;
  RCN recordin;
  INS ins;
  bool solvaneDefault = true;

  static void reflect(engine::TypeBuilder<RecordNPlay>& t);

  // --- start-up and recording set-up ---
  void startAgain();
  void startRecordin();

  // --- playback ---
  void playEditedOIK() override;
  void playEditedLU() override;

  // --- control loop ---
  void switchOnEdit();
  void frameUp();
  void frameDwn();
  void setSolvaneIKFirstPose();

  // --- curve points, the edited take and the trims ---
  void createCurves() override;
  void saveEditedRotations() override;
  void setStartToNonZero() override;
  void setEndToNonZero() override;

  // --- curve display ---
  void renderEditedCurveLines() override;
  void cleanShowCurvePoints();

 private:
  const motion_recorder::RCN& recording() const override { return recordin; }
  void startTake() override;
  void recordBranch() override;
  void playBranch() override;
  void pressPlay() override;
  void servePlaySteps() override;
  long long recordedTipsEnd() const override { return lastSample(samples); }

  // A take longer than the recorder allocates is refused, with a warning,
  // as an empty one.
  void checkTakeSize();
  // The end trim; false when it stopped at a sample without a curve point.
  bool trimEnd();
  void frameStep(int direction);
};

}  // namespace motion_recorder
