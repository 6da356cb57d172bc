// The single-sample editor: nudges or rotates one bone slot of the recorder's
// edited take at the recorder's current sample, from keys and buttons, and
// copies that sample's value of the slot over ranges of samples. Edits write
// the edited arrays and move the sample's curve points to match.
#pragma once

#include <string_view>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/camera.hpp"
#include "engine_interface/services/rendering.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "motion_recorder/record_n_play.hpp"

namespace curve_editing {

class editCurvePoint : public engine::Component {
 public:
  enum class em { position = 0, rotation = 1 };
  enum class sd { x = 0, y = 1, z = 2 };
  enum class xy { fwd = 0, up = 1 };
  // The bone choice: right arm and leg before the left, unlike BoneSlot.
  enum class b {
    Root,
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    rShoulder,
    rUpperArm,
    rElbo,
    rHand,
    lShoulder,
    lUpperArm,
    lElbo,
    lHand,
    rUpperLeg,
    rKnee,
    rFoot,
    lUpperLeg,
    lKnee,
    lFoot,
  };
  friend constexpr int enumCount(em) { return 2; }
  friend constexpr int enumCount(sd) { return 3; }
  friend constexpr int enumCount(xy) { return 2; }
  friend constexpr int enumCount(b) { return 21; }

  struct KYS {
    engine::KeyCode switchBoneUp = engine::KeyCode::X;
    engine::KeyCode switchBoneDwn = engine::KeyCode::C;
    engine::KeyCode switchMode = engine::KeyCode::Tab;
    engine::KeyCode up = engine::KeyCode::I;
    engine::KeyCode dwn = engine::KeyCode::K;
    engine::KeyCode rgt = engine::KeyCode::L;
    engine::KeyCode lft = engine::KeyCode::J;
    engine::KeyCode fwd = engine::KeyCode::M;
    engine::KeyCode bck = engine::KeyCode::N;
    engine::KeyCode copyToAll = engine::KeyCode::T;
    static void reflect(engine::TypeBuilder<KYS>& t);
  };

  struct INS {
    bool up = false, dwn = false, rgt = false, lft = false, fwd = false, bck = false;
    static void reflect(engine::TypeBuilder<INS>& t);
  };

  struct DSP {
    bool bonex = false;  // the bone label is due for a refresh
    engine::Ref<engine::Text> bone, editin, mode, debug;
    static void reflect(engine::TypeBuilder<DSP>& t);
  };

  struct SW {
    bool use = false;
    engine::KeyCode switchCOORD = engine::KeyCode::LeftShift;
    float disX = 0, disY = 0;
    engine::Vec2 initialPos{0, 0};
    static void reflect(engine::TypeBuilder<SW>& t);
  };

  struct DD {
    engine::Ref<engine::Dropdown> bones;
    int bonesx = 0;
    engine::Ref<engine::Dropdown> exec;
    int execx = 0;
    static void reflect(engine::TypeBuilder<DD>& t);
  };

  struct RNG {
    struct MT {
      engine::Ref<engine::Material> x, y, z, unselected;
      static void reflect(engine::TypeBuilder<MT>& t);
    };
    struct COLL {
      engine::Ref<engine::Node> x, y, z;
      static void reflect(engine::TypeBuilder<COLL>& t);
    };
    bool use = true;
    MT mat;
    COLL coll;
    static void reflect(engine::TypeBuilder<RNG>& t);
  };

  // --- fields, in declaration order ---
  engine::Ref<motion_recorder::RecordNPlay> recordNPlay;  // scene name "RecordNPlay"
  engine::Ref<engine::Slider> sliderMin, sliderMax;
  int sliderMinvalue = 0, sliderMaxvalue = 0;
  em editMeth = em::position;
  b bone = b::Root;
  int bonex = 0;  // 1-based cursor of the X/C keys; 0 is no bone
  int bones = 21;
  engine::Ref<engine::Slider> sliderCoef;
  float pUnit = 0.02f;
  float rUnit = 2;
  KYS keys;
  INS ins;
  DSP display;
  engine::Ref<engine::Node> T;  // rotations are composed through it
  int i = 0;                    // sample counter of the copy loops
  xy coord = xy::fwd;
  SW swipe;
  float coef = 1;
  float final = 0;  // pending rotation angle in degrees
  DD dropdown;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Node> hitObj;
  sd ax = sd::x;
  RNG ring;
  bool doDebug = true;

  static void reflect(engine::TypeBuilder<editCurvePoint>& t);

  void update() override;
  void lateUpdate() override;

  // --- bound to widgets ---
  void setShownDropdown();
  void switchMode();
  void keyUp();
  void keyDwn();
  void keyRgt();
  void keyLft();
  void keyFwd();
  void keyBck();
  void addPositionsToCurvePoints();

  // --- copies of the current sample's value to other samples ---
  void copyToAllX();
  void copyToAll();
  void copyToAllNext();
  void copyToAllBefore();
  void copyToSelection();
  void copyPositionToAll();
  void copyRotationToAll();

  // The target of the delayed call that empties the last-edit label.
  void cleanDisplayDebug();

 private:
  enum class CopyKind { position, rotation };
  // Samples from `first` while below `end` (step 1) or down to and including
  // `end` (step -1).
  struct SampleWalk {
    int first, end, step;
  };

  void CalculateSwipe(engine::Vec2 finalPos);
  void showRingUnderPointer();
  void serveBoneCursor();
  void servePositionRequests();
  void serveRotationRequests();
  // Both say whether the chosen slot has sample `i`, entry and curve point;
  // a request that does not reach it changes nothing and reports nothing.
  bool nudgePosition(int axis, float step);
  bool rotateCurrentSample(float angle);
  void showLastEdit(std::string_view text);
  void armRotation(sd axis, float angle, bool INS::*flag);

  void copyPositionToAllNext();
  void copyRotationToAllNext();
  void copyPositionToAllBefore();
  void copyRotationToAllBefore();
  void copyPositionToSelection();
  void copyRotationToSelection();
  void copyToSamples(CopyKind kind, SampleWalk walk, std::string_view logText);
};

}  // namespace curve_editing
