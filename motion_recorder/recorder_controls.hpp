// Control-loop pieces both recorders share: the selector counters behind the
// play-mode and take keys, the status labels and the limb solvers' switches.
#pragma once

#include <string>

#include "motion_recorder/recorder_core.hpp"

namespace motion_recorder {

// The curve points are built once the clock has passed the recording's
// length by this much.
inline constexpr float kBuildMargin = 0.5f;

// Steps a selector counter 0, 1, ..., count - 1, 0, ...; a stored counter
// above count - 1 stays where it is.
void stepSelector(int& selected, int count);

void writePlayModeLabel(const DSP& display, RecorderCore::pm mode);
void writePlayCurveLabel(const DSP& display, RecorderCore::pc take);

// The clock to hundredths, the sample period, the sample, the range end, the
// play mode and the take.
struct RecorderStatus {
  float clock, freq;
  int i, samples;
  RecorderCore::pm playMeth;
  RecorderCore::pc playCurve;
};
void writeStatusLabels(const DSP& display, const RecorderStatus& status);

// With the master switch off the solvers are switched off, and their limbs
// given up, once the curve points exist; limbs in use are switched on.
void switchLimbSolvers(EIK& solvers, bool curvePointsSet);

}  // namespace motion_recorder
