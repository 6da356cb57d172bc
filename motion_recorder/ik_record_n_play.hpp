// The variant motion recorder: the take of RecordNPlay with the trunk sampled
// by world rotation, sample i rewritten in every IK pass of its period, the
// edited take played sample by sample without blending, and a play-mode key
// that cycles time, ntime and point. It has no restart, frame steps, sliders
// or automatic limb-solver set-up.
#pragma once

#include "motion_recorder/recorder_core.hpp"

namespace motion_recorder {

class ikRecordNPlay : public RecorderCore {
 public:
  ikRecordNPlay() : RecorderCore(Space::World, 3) { samples = 100; }

  RCN recordin;

  static void reflect(engine::TypeBuilder<ikRecordNPlay>& t);

  // --- playback ---
  void playEditedOIK() override;
  void playEditedLU() override;

  // --- curve points, the edited take and the trims ---
  void createCurves() override;
  void saveEditedRotations() override;
  void setStartToNonZero() override;
  void setEndToNonZero() override;

  void renderEditedCurveLines() override;

 private:
  const RCN& recording() const override { return recordin; }
  void startTake() override;
  void recordBranch() override;
  void playBranch() override;
  long long recordedTipsEnd() const override { return lastSample(samplesRec); }
};

}  // namespace motion_recorder
