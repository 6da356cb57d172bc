// Playback pieces both recorders share: a take's sample driving the IK pass,
// and the late update's sample step and poses.
#pragma once

#include <optional>

#include "motion_recorder/recorder_core.hpp"
#include "motion_recorder/take_samples.hpp"

namespace motion_recorder {

// One take's positions and rotations, per slot. A slot's sample is read as
// played (`playedSample`): none where it is unfilled, so an unfilled sample
// writes nothing and is never a blend partner.
struct TakeArrays {
  const PerSlot<Array<Vec3>>& P;
  const PerSlot<Array<Quat>>& R;

  std::optional<Vec3> position(humanoid::BoneSlot s, int i, Blend blend = {}) const {
    return playedSample(P[s], R[s], i, blend);
  }
  std::optional<Quat> rotation(humanoid::BoneSlot s, int i, Blend blend = {}) const {
    return playedSample(R[s], R[s], i, blend);
  }
};

// What the IK pass drives from sample i: root, body (when `withBody`), and
// the hints and goals of the limbs not handed to a solver, with their
// weights. Samples the take does not hold or has not filled, and zero
// positions, are skipped.
struct IkPassDrive {
  engine::Animator& animator;
  const EIK& solvers;
  const W& weight;
  bool withBody;
};
void driveIkPass(const IkPassDrive& drive, TakeArrays take, int i, Blend blend);

// The edited take plays once it exists for the current take: flagged set
// and allocated. A stored scene can flag it set with no arrays at all.
bool editedTakeExists(const EDT& edited);

// The late update's play position: one sample per period in time mode, the
// normalized-time mapping in ntime mode, unchanged in point mode. False, with
// nothing changed, outside the play phase or once `i` has reached `samples`.
struct LateStep {
  RecorderCore::iz exe;
  RecorderCore::pm playMeth;
  TX& timex;
  float freq;
  int& i;
  int iStart, samples;
  float NTime;
};
bool stepLateSample(const LateStep& step, float clock);

// The root node and the hips take sample i where the IK pass does not pose them.
void poseRootLate(Node& root, bool byIkPass, TakeArrays take, int i);
void poseHipsLate(Node* hips, bool byIkPass, TakeArrays take, int i, Blend blend);

// The targets and hints of the limbs in use follow the take's end and middle slots.
void poseLimbTargets(const EIK& solvers, TakeArrays take, int i, Blend blend);

// The shoulders and upper limbs whose `played` flag is set take their own
// slot's rotation at sample i.
struct UpperLimbTurns {
  const humanoid::Bones& bones;
  const PerSlot<bool>& played;
  const PerSlot<Array<Quat>>& rotations;
  Space space;
};
void turnUpperLimbs(const UpperLimbTurns& turns, int i, Blend blend);

// The hands and feet of the limbs in use take their recorded rotations.
void turnLimbEnds(const EIK& solvers, const humanoid::Bones& bones,
                  const PerSlot<Array<Quat>>& recorded, int i);

}  // namespace motion_recorder
