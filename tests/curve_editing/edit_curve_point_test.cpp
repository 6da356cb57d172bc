/*
 * Drives an editCurvePoint component frame by frame and checks what a request does to one sample
 * of a recorded take. start() builds the take and the editor; a test then picks a bone and a mode
 * and raises a request by flag, key or button method, and step() runs the frame that serves it.
 * Results are read from the recorder's edited values, the curve point nodes, the log and the
 * labels. Later tests cover ways of choosing a bone, drags, axis rings, the step slider and
 * requests that cannot be served.
 */
#include "curve_editing/edit_curve_point.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine_interface/physics/physics.hpp"
#include "engine_interface/services/camera.hpp"
#include "take_fixture.hpp"

namespace curve_editing {
namespace {

using engine::KeyCode;
using engine::Quat;
using engine::Vec3;
using humanoid::BoneSlot;
using testing::takePosition;
using testing::takeRotation;
using B = editCurvePoint::b;
using Mode = editCurvePoint::em;

constexpr int kSample = 2;

class EditCurvePointTest : public testing::TakeFixture {
 protected:
  // Runs `extra` as the last part of building the scene, so it finds the editor in place and can
  // overrule what is set here, as the ring test does.
  void start(const std::function<void(engine::Scene&)>& extra = {}) {
    startTake(6, [&](engine::Scene& s) {
      ed = &s.createNode("Editor").addComponent<editCurvePoint>();
      ed->recordNPlay = rec;
      ed->T = &s.createNode("T");
      // Kept off because the scene built here has neither a camera nor rings to point at.
      ed->ring.use = false;
      bone = &addLabel(s, "bone");
      mode = &addLabel(s, "mode");
      editin = &addLabel(s, "editin");
      debug = &addLabel(s, "debug");
      if (extra) extra(s);
    });
    // The editor takes the sample to edit from the recorder's `i`; a test that wants another one
    // changes it after start().
    rec->i = kSample;
  }
  // The labels exist from start() on but are wired to the editor here. Tests that skip this call
  // run the editor without labels.
  void withLabels() {
    ed->display.bone = bone;
    ed->display.mode = mode;
    ed->display.editin = editin;
    ed->display.debug = debug;
  }

  editCurvePoint* ed = nullptr;
  engine::Text *bone = nullptr, *mode = nullptr, *editin = nullptr, *debug = nullptr;
};

// Every bone choice edits its own recorder slot, by the kind of nudge it has.
TEST_F(EditCurvePointTest, EveryBoneChoiceNudgesAndRotatesItsOwnSlot) {
  // How a rotation request gets its result: not at all, as the edited rotation times the turn with
  // `T` left holding the product, or as the curve point's own rotation times the turn.
  enum Turn { none, throughT, onPoint };
  struct Row {
    B bone;
    BoneSlot slot;
    bool moves;
    Turn turn;
  };
  const Row rows[] = {
      {B::Root, BoneSlot::Root, false, none},
      {B::Hips, BoneSlot::Hips, true, throughT},
      {B::Spine, BoneSlot::Spine, false, throughT},
      {B::Chest, BoneSlot::Chest, false, throughT},
      {B::UpperChest, BoneSlot::UpperChest, false, throughT},
      {B::Neck, BoneSlot::Neck, false, throughT},
      {B::Head, BoneSlot::Head, false, throughT},
      {B::rShoulder, BoneSlot::RightShoulder, false, throughT},
      {B::rUpperArm, BoneSlot::RightUpperArm, false, throughT},
      {B::rElbo, BoneSlot::RightLowerArm, true, throughT},
      {B::rHand, BoneSlot::RightHand, true, onPoint},
      {B::lShoulder, BoneSlot::LeftShoulder, false, throughT},
      {B::lUpperArm, BoneSlot::LeftUpperArm, false, throughT},
      {B::lElbo, BoneSlot::LeftLowerArm, true, throughT},
      {B::lHand, BoneSlot::LeftHand, true, throughT},
      {B::rUpperLeg, BoneSlot::RightUpperLeg, false, throughT},
      {B::rKnee, BoneSlot::RightLowerLeg, true, throughT},
      {B::rFoot, BoneSlot::RightFoot, true, throughT},
      {B::lUpperLeg, BoneSlot::LeftUpperLeg, false, throughT},
      {B::lKnee, BoneSlot::LeftLowerLeg, true, throughT},
      {B::lFoot, BoneSlot::LeftFoot, true, throughT},
  };
  start();
  const Quat turn = engine::angleAxis(2, {1, 0, 0});
  for (const Row& r : rows) {
    SCOPED_TRACE(humanoid::boneSlotName(r.slot));
    resetTake();
    ed->bone = r.bone;
    ed->editMeth = Mode::position;
    ed->ins.up = true;
    // A stray point elsewhere shows that every slot's point of the sample is re-placed.
    point(BoneSlot::Head, kSample).setPosition({9, 9, 9});
    step();
    // Head was just put at 9, 9, 9 and must be back at its take position even when another bone is
    // chosen. For Hips the chosen slot ends 0.02 higher; the other slots expect plus 0.
    for (BoneSlot s : humanoid::kLiveSlots) {
      const Vec3 expected =
          takePosition(s, kSample) + Vec3(0, s == r.slot && r.moves ? 0.02f : 0, 0);
      EXPECT_TRUE(engine::approxEqual(editedP(s, kSample), expected)) << humanoid::boneSlotName(s);
      EXPECT_TRUE(engine::approxEqual(point(s, kSample).position(), expected));
    }

    // The edited rotation and the point's differ, to tell the two ways apart.
    const Quat stored = engine::euler(0, 0, 30);
    // Neck must end as 30 about z times 2 about x in both places. The right hand must drop the 30
    // and end as its point's rotation times the turn.
    editedR(r.slot, kSample) = stored;
    ed->editMeth = Mode::rotation;
    ed->keyUp();
    step();
    const Quat pointBefore = takeRotation(r.slot, kSample);
    const Quat expected = r.turn == none       ? stored
                          : r.turn == throughT ? stored * turn
                                               : pointBefore * turn;
    EXPECT_TRUE(engine::approxEqual(editedR(r.slot, kSample), expected));
    // For Root the two stay apart: the edited value keeps its 30 about z and the point keeps the
    // take's rotation.
    EXPECT_TRUE(engine::approxEqual(point(r.slot, kSample).rotation(),
                                    r.turn == none ? pointBefore : expected));
    if (r.turn == throughT) {
      EXPECT_TRUE(engine::approxEqual(ed->T->rotation(), expected));
    }
    const BoneSlot other = r.slot == BoneSlot::Head ? BoneSlot::Neck : BoneSlot::Head;
    EXPECT_EQ(editedR(other, kSample), takeRotation(other, kSample));
  }
  EXPECT_TRUE(errors().empty());
}

// The log gives the size of the step without its sign: K lowers y by 0.02 and still logs "new
// position dwn 0.02". The label shows the same words without the number.
TEST_F(EditCurvePointTest, PositionKeysStepAlongWorldAxesAndReportTheUnsignedStep) {
  struct Row {
    KeyCode key;
    Vec3 delta;
    const char* text;
  };
  const Row rows[] = {
      {KeyCode::I, {0, 0.02f, 0}, "new position up"},
      {KeyCode::K, {0, -0.02f, 0}, "new position dwn"},
      {KeyCode::L, {0.02f, 0, 0}, "new position rgt"},
      {KeyCode::J, {-0.02f, 0, 0}, "new position lft"},
      {KeyCode::M, {0, 0, 0.02f}, "new position fwd"},
      {KeyCode::N, {0, 0, -0.02f}, "new position bck"},
  };
  start();
  withLabels();
  ed->bone = B::lKnee;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    resetTake();
    logs.clear();
    pressKeys({r.key});
    const Vec3 expected = takePosition(BoneSlot::LeftLowerLeg, kSample) + r.delta;
    EXPECT_TRUE(engine::approxEqual(editedP(BoneSlot::LeftLowerLeg, kSample), expected));
    EXPECT_TRUE(engine::approxEqual(point(BoneSlot::LeftLowerLeg, kSample).position(), expected));
    EXPECT_EQ(logs.lines(), std::vector<std::string>{std::string(r.text) + " 0.02"});
    EXPECT_EQ(debug->text, r.text);
  }
  // Two frames of a quarter second carry time past the delayed call that empties the label.
  setFrameLength(0.25f);
  step(2);
  EXPECT_EQ(debug->text, "");
}

// The delayed call that empties the label tolerates a label removed meanwhile.
TEST_F(EditCurvePointTest, ALabelRemovedBeforeItsDelayedCleaningIsSkipped) {
  start();
  withLabels();
  ed->ins.rgt = true;
  step();
  // Unhooks the label while the call is pending. The text node lives on, so its text can show that
  // the call did not touch it.
  ed->display.debug = nullptr;
  setFrameLength(0.25f);
  step(3);
  EXPECT_EQ(debug->text, "new position rgt");
  EXPECT_TRUE(errors().empty());
}

TEST_F(EditCurvePointTest, RotationKeysArmOneTurnAndTheLastKeyWins) {
  struct Row {
    std::vector<KeyCode> keys;
    Vec3 axis;
    float angle;
    const char* log;
    const char* label;
  };
  const std::vector<Row> rows = {
      {{KeyCode::I}, {1, 0, 0}, 2, "new rotation 2", "new rotation up"},
      {{KeyCode::K}, {1, 0, 0}, -2, "new rotation -2", "new rotation dwn"},
      {{KeyCode::L}, {0, 1, 0}, 2, "new rotation 2", "new rotation rgt"},
      {{KeyCode::J}, {0, 1, 0}, -2, "new rotation -2", "new rotation lft"},
      {{KeyCode::M}, {0, 0, 1}, 2, "new rotation 2", "new rotation fwd"},
      {{KeyCode::N}, {0, 0, 1}, -2, "new rotation -2", "new rotation bck"},
      // Served up, dwn, rgt, lft, fwd, bck; labelled up, dwn, lft, rgt, fwd, bck.
      {{KeyCode::I, KeyCode::L}, {0, 1, 0}, 2, "new rotation 2", "new rotation rgt"},
      {{KeyCode::L, KeyCode::J}, {0, 1, 0}, -2, "new rotation -2", "new rotation rgt"},
  };
  start();
  withLabels();
  ed->editMeth = Mode::rotation;
  ed->bone = B::Neck;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    resetTake();
    logs.clear();
    for (KeyCode k : r.keys) engine.input().pressKey(k);
    step();
    for (KeyCode k : r.keys) engine.input().releaseKey(k);
    const Quat expected =
        takeRotation(BoneSlot::Neck, kSample) * engine::angleAxis(r.angle, r.axis);
    EXPECT_TRUE(engine::approxEqual(editedR(BoneSlot::Neck, kSample), expected));
    EXPECT_TRUE(engine::approxEqual(point(BoneSlot::Neck, kSample).rotation(), expected));
    EXPECT_EQ(logs.lines(), std::vector<std::string>{r.log});
    EXPECT_EQ(debug->text, r.label);
    EXPECT_EQ(ed->final, 0);
  }
}

// A report follows the request, not its effect: Spine cannot be moved and Root cannot be turned,
// yet both requests are logged and labelled. With a step of 0 the modes part: the position flag is
// still served and logged, while a turn of 0 counts as no request.
TEST_F(EditCurvePointTest, RequestsThatChangeNothingStillReportUnlessTheAngleIsZero) {
  start();
  withLabels();
  ed->bone = B::Spine;  // no position nudge
  ed->ins.dwn = true;
  step();
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"new position dwn 0.02"});
  EXPECT_EQ(debug->text, "new position dwn");

  logs.clear();
  ed->bone = B::Root;  // no rotation
  ed->editMeth = Mode::rotation;
  ed->keyBck();
  step();
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"new rotation -2"});
  EXPECT_EQ(debug->text, "new rotation bck");
  EXPECT_TRUE(
      engine::approxEqual(editedR(BoneSlot::Root, kSample), takeRotation(BoneSlot::Root, kSample)));

  // A zero step: the position request logs 0; the rotation is neither applied nor reported.
  logs.clear();
  debug->text = "";
  ed->coef = 0;
  ed->bone = B::Hips;
  ed->editMeth = Mode::position;
  ed->ins.up = true;
  step();
  EXPECT_EQ(logs.lines(), std::vector<std::string>{"new position up 0"});
  logs.clear();
  debug->text = "";
  ed->editMeth = Mode::rotation;
  ed->keyUp();
  step();
  EXPECT_TRUE(logs.lines().empty());
  EXPECT_EQ(debug->text, "");
  EXPECT_FALSE(ed->ins.up);
  EXPECT_EQ(editedP(BoneSlot::Hips, kSample), takePosition(BoneSlot::Hips, kSample));
  EXPECT_EQ(editedR(BoneSlot::Hips, kSample), takeRotation(BoneSlot::Hips, kSample));
}

TEST_F(EditCurvePointTest, TheModeLabelShowsTheModeBeforeThisFramesToggle) {
  start();
  withLabels();
  ed->bone = B::Hips;
  step();
  EXPECT_EQ(mode->text, "P");
  EXPECT_EQ(editin->text, " ");
  rec->editing = true;
  pressKeys({KeyCode::Tab, KeyCode::I});
  EXPECT_EQ(mode->text, "P");
  EXPECT_EQ(editin->text, "EDT");
  EXPECT_EQ(ed->editMeth, Mode::rotation);
  // Served in rotation mode: a turn about x, no move.
  EXPECT_EQ(editedP(BoneSlot::Hips, kSample), takePosition(BoneSlot::Hips, kSample));
  EXPECT_TRUE(
      engine::approxEqual(editedR(BoneSlot::Hips, kSample),
                          takeRotation(BoneSlot::Hips, kSample) * engine::angleAxis(2, {1, 0, 0})));
  step();
  EXPECT_EQ(mode->text, "R");
}

// If an angle stayed pending after the move, switching the mode would turn the foot a frame later
// without a new press.
TEST_F(EditCurvePointTest, AButtonPressedInPositionModeIsSpentThere) {
  start();
  ed->bone = B::rFoot;
  ed->keyFwd();
  step();
  EXPECT_TRUE(engine::approxEqual(editedP(BoneSlot::RightFoot, kSample),
                                  takePosition(BoneSlot::RightFoot, kSample) + Vec3(0, 0, 0.02f)));
  ed->switchMode();
  step();
  EXPECT_EQ(editedR(BoneSlot::RightFoot, kSample), takeRotation(BoneSlot::RightFoot, kSample));
}

// The cursor runs from 0 to `bones` inclusive, X up and C down, and wraps at both ends: X takes 21
// to 0, C takes 0 to 21. The bone is the one at cursor minus 1, so 4 is Chest and 21 is lFoot.
// Cursors 0, 23 and 25 name none and leave the bone as it was.
TEST_F(EditCurvePointTest, TheBoneCursorWrapsAndReachesTheBoneThroughItsLabel) {
  struct Row {
    int bonex, bones;
    KeyCode key;
    int cursor;
    B bone;  // Hips when the cursor names no bone
  };
  const Row rows[] = {
      {21, 21, KeyCode::X, 0, B::Hips},  {0, 21, KeyCode::C, 21, B::lFoot},
      {3, 21, KeyCode::X, 4, B::Chest},  {1, 21, KeyCode::C, 0, B::Hips},
      {22, 25, KeyCode::X, 23, B::Hips}, {0, 25, KeyCode::C, 25, B::Hips},
  };
  start();
  withLabels();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.cursor);
    ed->bone = B::Hips;
    ed->bonex = r.bonex;
    ed->bones = r.bones;
    pressKeys({r.key});
    EXPECT_EQ(ed->bonex, r.cursor);
    EXPECT_EQ(ed->bone, r.bone);
    EXPECT_EQ(bone->text, r.bone == B::Hips ? "Hips" : r.bone == B::lFoot ? "lFoot" : "Chest");
    EXPECT_FALSE(ed->display.bonex);
  }

  // Without a bone label the cursor moves and the bone stays.
  ed->display.bone = nullptr;
  // The last row left the bone at Hips. Cursor 4 would name Chest, but the choice passes through
  // the bone label, so it waits with `display.bonex` still set.
  ed->bonex = 3;
  pressKeys({KeyCode::X});
  EXPECT_EQ(ed->bonex, 4);
  EXPECT_EQ(ed->bone, B::Hips);
  EXPECT_TRUE(ed->display.bonex);
}

// Index 0 means no bone and index n the bone at n minus 1, so 3 is Spine and 8 is rShoulder.
// Choices add up: after 3 and 8 both slots are shown, while the edited bone is the later one.
// Index 0 hides the curves but keeps the edited bone.
TEST_F(EditCurvePointTest, BoneChoicesAddShownSlotsUntilNoBoneIsChosen) {
  engine::Dropdown* choice = nullptr;
  start([&](engine::Scene& s) {
    choice = &s.createNode("Bones").addComponent<engine::Dropdown>();
    choice->options = engine::Array<std::string>(22, "option");
  });
  withLabels();
  ed->dropdown.bones = choice;
  for (int index : {3, 8}) {
    choice->setValue(index);
    ed->setShownDropdown();
  }
  EXPECT_EQ(ed->dropdown.bonesx, 8);
  EXPECT_EQ(ed->bone, B::rShoulder);
  EXPECT_EQ(bone->text, "rShoulder");
  for (BoneSlot s : humanoid::kLiveSlots) {
    const bool shown = s == BoneSlot::Spine || s == BoneSlot::RightShoulder;
    EXPECT_EQ(rec->curve.show[s], shown) << humanoid::boneSlotName(s);
    EXPECT_EQ(rec->curve.pointsRoot[s]->activeSelf(), shown) << humanoid::boneSlotName(s);
  }
  EXPECT_EQ(ed->bonex, 0);

  choice->setValue(0);
  ed->setShownDropdown();
  EXPECT_EQ(ed->bone, B::rShoulder);
  for (BoneSlot s : humanoid::kLiveSlots) EXPECT_FALSE(rec->curve.pointsRoot[s]->activeSelf());
}

// The wider extent of the drag decides: 100,100 to 50,110 is 50 across and 10 up, hence Left.
// Shift turns Down into Back and Up into Fwd but leaves Right alone, and it counts as it stood in
// the frame before the release.
TEST_F(EditCurvePointTest, DragsGiveDirectionWords) {
  struct Row {
    engine::Vec2 from, to;
    bool shiftBefore;  // held in the frame before the release
    bool shiftAtRelease;
    const char* word;  // null: no word
  };
  const Row rows[] = {
      {{100, 100}, {50, 110}, false, false, "Left"},
      {{100, 100}, {150, 90}, true, false, "Right"},
      {{100, 100}, {105, 40}, false, false, "Down"},
      {{100, 100}, {105, 40}, true, false, "Back"},
      {{100, 100}, {105, 40}, false, true, "Down"},
      {{100, 100}, {90, 160}, false, false, "Up"},
      {{100, 100}, {90, 160}, true, true, "Fwd"},
      {{100, 100}, {130, 130}, false, false, "Up"},  // equal extents are vertical
      {{100, 100}, {100, 100}, false, false, nullptr},
  };
  start();
  ed->swipe.use = true;
  engine::Input& in = engine.input();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.word ? r.word : "none");
    logs.clear();
    in.setPointer(r.from);
    in.pressMouse();
    if (r.shiftBefore) in.pressKey(KeyCode::LeftShift);
    step();
    // Shift changes together with the release, which separates the two readings: let go here it
    // still counts, pressed here it does not.
    if (r.shiftBefore && !r.shiftAtRelease) in.releaseKey(KeyCode::LeftShift);
    if (r.shiftAtRelease && !r.shiftBefore) in.pressKey(KeyCode::LeftShift);
    in.setPointer(r.to);
    in.releaseMouse();
    step();
    if (r.shiftAtRelease) in.releaseKey(KeyCode::LeftShift);
    // An idle frame after the release would bring a repeated word into the log.
    step();
    EXPECT_EQ(logs.lines(), r.word ? std::vector<std::string>{r.word} : std::vector<std::string>{});
  }
}

// The ring that is hit keeps its own material while the other two get mats[3]; a miss gives the
// three their own materials back. The miss row comes last, so z is the axis it has to keep.
TEST_F(EditCurvePointTest, TheRingUnderThePointerIsTheChosenAxis) {
  engine::Node* rings[3] = {};
  engine::Material* mats[4] = {};
  start([&](engine::Scene& s) {
    auto& cam = s.createNode("Camera").addComponent<engine::Camera>();
    ed->camera = &cam;
    const char* names[] = {"x", "y", "z", "unselected"};
    for (int k = 0; k < 4; ++k) mats[k] = &s.addAsset<engine::Material>(names[k]);
    for (int k = 0; k < 3; ++k) {
      rings[k] = &s.createNode(std::string("ring ") + names[k]);
      // Puts the rings at x = -2, 0 and 2 at depth 5, which places the outer two 374 pixels to
      // either side of the middle one.
      rings[k]->setPosition({-2.0f + 2.0f * static_cast<float>(k), 0, 5});
      rings[k]->addComponent<engine::BoxCollider>();
      rings[k]->addComponent<engine::MeshRenderer>();
    }
    ed->ring = {true, {mats[0], mats[1], mats[2], mats[3]}, {rings[0], rings[1], rings[2]}};
  });
  using Axis = editCurvePoint::sd;
  struct Row {
    engine::Vec2 pointer;
    int hovered;  // -1: none
    Axis ax;
  };
  // Pixels of the three rings' centres, seen from the camera at the origin.
  const Row rows[] = {
      {{586, 540}, 0, Axis::x},
      {{960, 540}, 1, Axis::y},
      {{1334, 540}, 2, Axis::z},
      {{960, 1000}, -1, Axis::z},  // a miss keeps the axis
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.hovered);
    engine.input().setPointer(r.pointer);
    step();
    EXPECT_EQ(ed->ax, r.ax);
    for (int k = 0; k < 3; ++k) {
      const engine::Material* expected = r.hovered < 0 || r.hovered == k ? mats[k] : mats[3];
      EXPECT_EQ(rings[k]->getComponent<engine::MeshRenderer>()->material(), expected) << k;
    }
    if (r.hovered >= 0) {
      EXPECT_EQ(ed->hitObj.get(), rings[r.hovered]);
    }
  }
}

// The defaults 0.02 and 2 stand until a slider is wired. A value of 5 then gives a position step
// of 5 / 500 = 0.01 and a rotation step of 5, so one shrinks while the other grows.
TEST_F(EditCurvePointTest, TheStepSliderSetsBothSteps) {
  engine::Slider* coefSlider = nullptr;
  start([&](engine::Scene& s) { coefSlider = &addSlider(s, "Coef", 0, 10); });
  step();
  EXPECT_FLOAT_EQ(ed->pUnit, 0.02f);
  EXPECT_FLOAT_EQ(ed->rUnit, 2);
  ed->sliderCoef = coefSlider;
  coefSlider->setValue(5);
  step();
  EXPECT_FLOAT_EQ(ed->pUnit, 0.01f);
  EXPECT_FLOAT_EQ(ed->rUnit, 5);
}

// A request that does not reach sample `i` of the chosen slot changes nothing
// and reports nothing: neither a log line nor the label.
TEST_F(EditCurvePointTest, ADroppedRequestIsNeitherLoggedNorLabelled) {
  struct Case {
    const char* what;
    int i;
    bool withCurvePoint;
  };
  // Samples run from 0 to 5, so -1 and 6 are the nearest misses on either side. The case that
  // removes the point comes last because nothing here puts it back.
  const Case cases[] = {{"before the take", -1, true},
                        {"past the take", 6, true},
                        {"no curve point", kSample, false}};
  start();
  withLabels();
  ed->bone = B::rHand;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec->i = c.i;
    if (!c.withCurvePoint) rec->curve.points.RightHand[kSample] = nullptr;
    debug->text = "";
    ed->editMeth = Mode::position;
    ed->ins.up = true;
    step();
    ed->editMeth = Mode::rotation;
    ed->keyUp();
    step();
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(debug->text, "");
    // A dropped request is spent too, so it cannot take effect later.
    EXPECT_FALSE(ed->ins.up);
  }
  EXPECT_EQ(editedP(BoneSlot::RightHand, kSample), takePosition(BoneSlot::RightHand, kSample));
  EXPECT_EQ(editedR(BoneSlot::RightHand, kSample), takeRotation(BoneSlot::RightHand, kSample));
}

// Without `T` the request faults once and is not applied once `T` is set.
TEST_F(EditCurvePointTest, ARotationRequestWithoutTFaultsOnce) {
  start();
  engine::Node* t = ed->T.get();
  ed->T = nullptr;
  ed->bone = B::Hips;
  ed->editMeth = Mode::rotation;
  ed->keyUp();
  // Three frames but one error: the request is taken off before the fault, so the later frames
  // have nothing to fail on. Hips is used because its turn goes through `T`.
  step(3);
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_EQ(ed->final, 0);
  ed->T = t;
  step();
  EXPECT_EQ(editedR(BoneSlot::Hips, kSample), takeRotation(BoneSlot::Hips, kSample));
}

}  // namespace
}  // namespace curve_editing
