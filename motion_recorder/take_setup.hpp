// Start-up pieces both recorders share: the take's size limit, the reset of
// a take's progress and the limb solvers' set-up.
#pragma once

#include "motion_recorder/take_holders.hpp"

namespace motion_recorder {

// The largest take a recording allocates: 2,000 s at the default period. Each
// sample costs about 100 bytes per slot in the recorder's two takes and a
// curve point per slot in the scene. Also the limit of the stored sizes.
inline constexpr int kMaxSamples = 100000;

// A take longer than a recorder allocates is refused, with a warning, as an
// empty one: `samplesRec` and `samples` become 0.
void limitTakeSize(const engine::Component& recorder, int& samplesRec, int& samples);

// Clears the built and edited marks and the time stamps.
void resetTake(PTS& points, EDT& edited, TX& timex);

// Switches off the solvers of limbs not in use and places the targets and
// hints of those in use around the recorder's node.
void placeLimbTargets(const EIK& solvers, const Node& root);

// Each limb in use aims its solver at its target and hint.
void aimLimbSolvers(const EIK& solvers);

}  // namespace motion_recorder
