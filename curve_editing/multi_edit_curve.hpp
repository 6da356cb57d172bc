// The range reshaper: moves the curve points of the flagged slots over a range
// of samples along one world axis by an authored profile curve, commits them
// into the recorder's edited take and marks the range with selection markers.
// Requests are one-shot flags set from the configuration panel.
#pragma once

#include "engine_interface/animation/curve.hpp"
#include "engine_interface/core/engine.hpp"
#include "humanoid/per_slot.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace curve_editing {

class sliderMinMax;

class multiEditCurve : public engine::Component {
 public:
  // One flag per slot, in BoneSlot order.
  using Bones = humanoid::PerSlot<bool>;

  struct DirectionCurves {
    engine::Ref<engine::Curve> up, dwn, fwd, bck, lft, rgt;
    static void reflect(engine::TypeBuilder<DirectionCurves>& t);
  };
  struct DirectionCoefs {
    float up = 1, dwn = 1, fwd = 1, bck = 1, lft = 1, rgt = 1;
    static void reflect(engine::TypeBuilder<DirectionCoefs>& t);
  };

  // The profile curves; only the position set `P` is used.
  struct AC {
    using p = DirectionCurves;
    using r = DirectionCurves;
    p P;
    r R;
    static void reflect(engine::TypeBuilder<AC>& t);
  };

  // The coefficients; only the position set `P` is used.
  struct COEF {
    using p = DirectionCoefs;
    using r = DirectionCoefs;
    p P;
    r R;
    static void reflect(engine::TypeBuilder<COEF>& t);
  };

  // One-shot requests; the rotation flags are kept for scenes and never served.
  struct INS {
    bool showSelection = false, cleanSelection = false;
    bool PUp = false, PDwn = false, PFwd = false, PBck = false, PLft = false, PRgt = false;
    bool RUp = false, RDwn = false, RFwd = false, RBck = false, RLft = false, RRgt = false;
    static void reflect(engine::TypeBuilder<INS>& t);
  };

  struct DSP {
    engine::Ref<engine::Node> selection;  // template of a selection marker
    engine::Ref<engine::Node> root;       // parent of the markers
    static void reflect(engine::TypeBuilder<DSP>& t);
  };

  // --- fields, in declaration order ---
  engine::Ref<motion_recorder::RecordNPlay> ikRecordNPlay;
  engine::Ref<curve_editing::sliderMinMax> rangeSliders;  // scene name "sliderMinMax"
  int selectedMin = 0;
  int selectedMax = 0;

 private:
  int x = 0;

 public:
  Bones bones;
  AC aCurves;
  COEF coef;
  INS ins;
  DSP display;

 private:
  engine::Ref<engine::Node> insta;
  engine::Vec3 iP{0, 0, 0};

 public:
  float iPerc = 0;

  static void reflect(engine::TypeBuilder<multiEditCurve>& t);

  void update() override;

  void showSelection();
  void cleanSelection();
  void setPointsToNewUP();
  void setPointsToNewDWN();
  void setPointsToNewFWD();
  void setPointsToNewBCK();
  void setPointsToNewLFT();
  void setPointsToNewRGT();

  // The marker made last and the position reshaped last, for tests.
  engine::Node* lastMarker() const { return insta.get(); }
  engine::Vec3 lastPosition() const { return iP; }

 private:
  struct Reshape {
    engine::Ref<engine::Curve> DirectionCurves::*curve;
    float DirectionCoefs::*coef;
    int axis;
    const char* name;
  };
  void reshape(const Reshape& rule);
  void refreshSelection();
  std::vector<engine::Ref<engine::Node>> takeReusableMarkers();
  // Makes (or takes from `reuse`, which gives nullptr when it has none) and
  // poses the markers of the range.
  template <class Reuse>
  void placeMarkers(Reuse&& reuse);

  // The markers made under the root since the last refresh, in child order,
  // and the template they were made from: the next refresh poses them again.
  std::vector<engine::Ref<engine::Node>> markers;
  engine::Ref<engine::Node> markerTemplate;
};

}  // namespace curve_editing
