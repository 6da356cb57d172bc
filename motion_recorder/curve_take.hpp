// The curve-point and curve-display operations both recorders share. Each
// recorder hands them a view of its own take; where the recorders differ the
// operation takes the differing bound as an argument.
#pragma once

#include "engine_interface/core/input.hpp"
#include "motion_recorder/point_watch.hpp"
#include "motion_recorder/take_holders.hpp"

namespace motion_recorder {

// The per-frame copies between the curve points and the take's arrays, each
// with its own watch over the points.
struct TakeWatches {
  PointWatch commit;        // points to the edited take
  PointWatch recordedTips;  // recorded positions and points' facing to the recorded tips
  PointWatch editedTips;    // edited positions and points' facing to the edited tips
  // After the take's arrays are replaced.
  void forget() {
    commit.forget();
    recordedTips.forget();
    editedTips.forget();
  }
  // After sample `k` of the recorded take is written in place.
  void forgetSample(int k) {
    commit.forgetSample(k);
    recordedTips.forgetSample(k);
    editedTips.forgetSample(k);
  }
};

// What the operations act on: the recorder's take, its curve points and its
// play range, with the working loop index and last clones it keeps.
struct CurveTake {
  engine::Component& owner;
  CRV& curve;
  ikR& IKR;
  EDT& edited;
  int& iStart;
  int& samples;
  int samplesRec;
  int& ix;
  Ref<Node>& holder;  // the last holder cloned
  Ref<Node>& point;   // the last curve point cloned
  bool doDebug;
  TakeWatches& watches;
};

namespace curve_take {

// How a build sizes the slot's curve-point and recorded-tip arrays.
enum class PointArrays {
  kept,       // fills the arrays the recording set-up allocated
  allocated,  // replaces them with `samples` entries first
};

void createCurves(CurveTake take, PointArrays arrays);
void setCurvePoints2Edited(CurveTake take);
void setEditedArrays(CurveTake take);
void editCurvePoints(CurveTake take);
// Recomputes the edited facing tips of the samples below `end`.
void saveEditedRotations(CurveTake take, int end);
// The recorded facing tips of the samples below `end`.
void updateRecordedTips(CurveTake take, long long end);

// The trims examine the right-hand curve points below `end`. The end trim
// says whether it examined them all, cutting or finding nothing to cut;
// false when it stopped early at a sample without a curve point.
void setStartToNonZero(CurveTake take, int end);
bool setEndToNonZero(CurveTake take, int end);

void cleanShow(CurveTake take);
void showBodyParts(CurveTake take);
void showCurvePoints(CurveTake take);
void showEditedCurveLines(CurveTake take);
void showOriginalCurveLines(CurveTake take);
// Hands each refilled renderer the edited positions from `iStart` up to
// (not including) sample `end`.
void renderEditedCurveLines(CurveTake take, long long end);
void showLineRenderers(CurveTake take);
void colorEditedPoints(CurveTake take);
// Flips a slot's show flag and shows the renderers and holders accordingly.
void toggleShow(CurveTake take, humanoid::BoneSlot slot);
void showLHand(CurveTake take);

// The display keys: the moved-point colouring request, the recorded path,
// the facing tips and the body-part shortcut, which it serves at once.
void serveDisplayKeys(CurveTake take, engine::Input& in);

}  // namespace curve_take
}  // namespace motion_recorder
