// The variant's IK pass: sample i is rewritten in every pass of its sample
// period, so it ends up with the period's last pose; in the play phase the
// recorded take plays as in RecordNPlay and the edited take sample by sample.
#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/take_playback.hpp"
#include "motion_recorder/take_sampling.hpp"

namespace motion_recorder {

void ikRecordNPlay::onIkPass(int /*layer*/) {
  if (!isOn || !animator) return;
  if (exe == iz::record) recordBranch();
  playBranch();
}

// The step comes before the write, and sampling ends once i reaches the
// range's last sample; there is no end trim here.
void ikRecordNPlay::recordBranch() {
  if (recP != r::aGoal || i >= lastSample(samples)) return;
  const float clock = time().time();
  timex.timeNow = clock - timex.startT;
  if (freq <= timex.timeNow) {
    timex.startT = clock;
    i = i + 1;
  }
  recordBonePositions();
}

void ikRecordNPlay::recordBonePositions() {
  recordSample({*animator, node(), bones, recordin.recTypeIK, Space::world}, recordin.bones, IKR,
               i);
}

void ikRecordNPlay::playBranch() {
  if (exe != iz::play) return;
  const float clock = time().time();
  if (playMeth == pm::time) {
    if (playCurve == pc::original && i >= samples) return;
    timex.timeNow = clock - timex.startT;
    if (freq <= timex.timeNow && i < samples) {
      timex.startT = clock;
      i = i + 1;
    }
  } else if (playMeth == pm::ntime) {
    i = ntimeSample(iStart, samples, NTime);
  }
  if (playCurve == pc::edited)
    playEditedOIK();
  else if (i < samples)
    playOriginalOIK();
}

void ikRecordNPlay::playOriginalOIK() {
  driveIkPass({*animator, IKSolvane, weight, true}, {IKR.P, IKR.R}, i, Blend{});
}

// Sample i, unblended, in every play mode; a sample the edited take does not
// hold (i at or past its end) is not applied. Nothing plays until the edited
// take exists for the current take.
void ikRecordNPlay::playEditedOIK() {
  if (!editedTakeExists(edited)) return;
  driveIkPass({*animator, IKSolvane, weight, recordin.recTypeIK.Hips}, {edited.P, edited.R}, i,
              Blend{});
}

}  // namespace motion_recorder
