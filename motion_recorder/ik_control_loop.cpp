// The variant's frame update: keys, the start of playback, point-mode steps,
// the timed build of the curve points, the edited take following them, the
// limb solvers' switches and the status labels.
#include "motion_recorder/curve_take.hpp"
#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/recorder_controls.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

using engine::KeyCode;

void ikRecordNPlay::update() {
  engine::Input& in = input();
  const float clock = time().time();
  if (samples > samplesRec) samples = samplesRec;

  if (in.getKeyDown(doEdit)) editing = !editing;
  curve_take::serveDisplayKeys(curveTake(), in);

  if (in.getKeyDown(keys.startToNonZeroStart)) setStartToNonZero();
  if (in.getKeyDown(keys.endToNonZeroStart)) setEndToNonZero();
  if (in.getKeyDown(keys.selectPlayMode)) selectPlayMode();
  if (in.getKeyDown(keys.selectPlayCurve)) selectPlayCurve();
  if (in.getKeyDown(rebuildCurves)) createCurves();

  if (in.getKeyDown(play)) {
    doPlay = true;
    exe = iz::play;
  }
  if (exe == iz::play) servePlayPhase(in, clock);

  serveTake(*this, clock,
            [this] { curve_take::updateRecordedTips(curveTake(), lastSample(samplesRec)); });
}

// A play press starts the take again from the range's start; in point mode
// the arrow keys step through the range.
void ikRecordNPlay::servePlayPhase(engine::Input& in, float clock) {
  if (doPlay) {
    doPlay = false;
    timex.startT0 = timex.startT = clock;
    editing = true;
    i = iStart;
  }
  timex.timeNow = clock - timex.startT;
  if (playMeth == pm::point) {
    if (in.getKeyDown(KeyCode::UpArrow) && i < samples) i = i + 1;
    if (in.getKeyDown(KeyCode::DownArrow) && i > iStart) i = i - 1;
  }
}

// Cycles time, ntime and point; a stored counter above 2 changes nothing.
void ikRecordNPlay::selectPlayMode() {
  stepSelector(keys.pmSelected, 3);
  if (keys.pmSelected == 0) playMeth = pm::time;
  if (keys.pmSelected == 1) playMeth = pm::ntime;
  if (keys.pmSelected == 2) playMeth = pm::point;
}

void ikRecordNPlay::selectPlayCurve() {
  stepSelector(keys.pcSelected, 2);
  if (keys.pcSelected == 0) playCurve = pc::original;
  if (keys.pcSelected == 1) playCurve = pc::edited;
}

}  // namespace motion_recorder
