/*
 * Checks the names under which the curve editing types are registered and what a scene file can
 * set through them. Two tests read the global type registry: field and method names in order, then
 * the fields that are left out of storage. The scene test loads a small scene from text, looks at
 * the components it made, and then feeds in a bone number that is out of range. A renamed or
 * reordered member has to be changed in the lists here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curve_editing/edit_curve_point.hpp"
#include "curve_editing/multi_edit_curve.hpp"
#include "curve_editing/register_types.hpp"
#include "curve_editing/slider_min_max.hpp"
#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "motion_recorder/register_types.hpp"
#include "support/engine_fixture.hpp"

namespace curve_editing {
namespace {

// Holds registered names, which can differ from the C++ members: `recordNPlay` is registered as
// RecordNPlay and `rangeSliders` of multiEditCurve as sliderMinMax.
struct Declared {
  std::string type;
  std::vector<std::string> fields;  // in declaration order
  std::vector<std::string> methods;
};

// Scene files, widget bindings and delayed calls name these.
TEST(CurveEditingRegistration, EveryTypeIsKnownByNameWithItsFieldsAndMethodsInOrder) {
  // Called in each of the three tests, so that one can run alone. When they share a process the
  // registration is repeated and has to tolerate that.
  registerCurveEditingTypes();
  const std::vector<Declared> declared = {
      {"editCurvePoint",
       {"RecordNPlay",
        "sliderMin",
        "sliderMax",
        "sliderMinvalue",
        "sliderMaxvalue",
        "editMeth",
        "bone",
        "bonex",
        "bones",
        "sliderCoef",
        "pUnit",
        "rUnit",
        "keys",
        "ins",
        "display",
        "T",
        "i",
        "coord",
        "swipe",
        "coef",
        "final",
        "dropdown",
        "camera",
        "hitObj",
        "ax",
        "ring",
        "doDebug"},
       {"setShownDropdown", "switchMode", "keyUp", "keyDwn", "keyRgt", "keyLft", "keyFwd", "keyBck",
        "addPositionsToCurvePoints", "copyToAllX", "copyToAll", "copyToAllNext", "copyToAllBefore",
        "copyToSelection", "copyPositionToAll", "copyRotationToAll", "cleanDisplayDebug"}},
      {"multiEditCurve",
       {"ikRecordNPlay", "sliderMinMax", "selectedMin", "selectedMax", "x", "bones", "aCurves",
        "coef", "ins", "display", "insta", "iP", "iPerc"},
       {"showSelection", "cleanSelection", "setPointsToNewUP", "setPointsToNewDWN",
        "setPointsToNewFWD", "setPointsToNewBCK", "setPointsToNewLFT", "setPointsToNewRGT"}},
      {"sliderMinMax",
       {"isOn", "RecordNPlay", "minSlider", "maxSlider", "minSliderX", "maxSliderX", "display"},
       {}},
      {"sliderSelection",
       {"isOn", "minSlider", "maxSlider", "minSliderX", "maxSliderX", "display"},
       {}},
      {"sliderNTime",
       {"isOn", "sliderNT", "RecordNPlay", "sliderX", "setMinValue", "setMaxValue", "display",
        "NTimeX"},
       {}},
      {"sliderDisplay", {"isOn", "slider", "i", "sliderX", "display", "xval"}, {}},
      {"BClicks", {"loadedlevel"}, {"rePlay"}},
      {"DDCamSelector", {"dropdown", "cams", "i"}, {"DDSetCam"}},
  };
  for (const Declared& d : declared) {
    const engine::TypeInfo* type = engine::TypeRegistry::global().find(d.type);
    ASSERT_NE(type, nullptr) << d.type;
    std::vector<std::string> fields, methods;
    for (const engine::FieldInfo* f : type->allFields()) fields.push_back(f->name);
    for (const engine::MethodInfo& m : type->methods) methods.push_back(m.name);
    // Whole lists are compared, so a missing, extra or swapped name fails. An empty method list
    // means that the type must register none.
    EXPECT_EQ(fields, d.fields) << d.type;
    EXPECT_EQ(methods, d.methods) << d.type;
  }
}

// Private working state starts at its default in every run.
TEST(CurveEditingRegistration, PrivateWorkingFieldsAreNotStored) {
  registerCurveEditingTypes();
  // These fields are registered, so they can be found by name, but they are marked as not stored.
  const std::pair<const char*, const char*> privateFields[] = {
      {"multiEditCurve", "x"}, {"multiEditCurve", "insta"}, {"multiEditCurve", "iP"},
      {"sliderDisplay", "i"},  {"sliderDisplay", "xval"},   {"BClicks", "loadedlevel"},
      {"DDCamSelector", "i"},
  };
  for (const auto& [type, field] : privateFields) {
    const engine::FieldInfo* f = engine::TypeRegistry::global().find(type)->findField(field);
    ASSERT_NE(f, nullptr) << type << "." << field;
    EXPECT_FALSE(f->options.stored) << type << "." << field;
  }
}

class CurveEditingSceneTest : public engine::testing::EngineFixture {};

TEST_F(CurveEditingSceneTest, ScenesWireTheEditorsByTheirSceneNames) {
  // The three sets of types must be known before the text is read, since components are given by
  // type name and the scene uses the recorder's type beside the editors.
  engine::registerBuiltinTypes();
  motion_recorder::registerMotionRecorderTypes();
  registerCurveEditingTypes();
  // References are written as node name, colon, type name. Groups such as `keys` and `coef` are
  // given in part, and what they leave out must keep its default.
  const std::string text = R"({
    "name": "Studio",
    "nodes": [
      {"name": "Character", "components": [{"type": "RecordNPlay", "enabled": false}]},
      {"name": "Range", "components": [{"type": "sliderMinMax", "fields": {
        "RecordNPlay": "Character:RecordNPlay"}}]},
      {"name": "Editor", "components": [
        {"type": "editCurvePoint", "fields": {
          "RecordNPlay": "Character:RecordNPlay", "final": 4, "bone": 20, "editMeth": 1,
          "keys": {"copyToAll": "Y"}, "ring": {"use": false}}},
        {"type": "multiEditCurve", "fields": {
          "ikRecordNPlay": "Character:RecordNPlay", "sliderMinMax": "Range:sliderMinMax",
          "bones": {"LeftHand": true}, "coef": {"P": {"up": 3}}, "ins": {"RRgt": true}}}]}
    ]})";
  engine.addScene(engine::readScene(text, "studio.json"));
  engine.loadScene(0);
  // No step() runs between loading and these reads, so the values are as the text gave them and
  // the `RRgt` request is still raised.
  engine::Node& editor = *scene().find("Editor");
  const auto& ed = *editor.getComponent<editCurvePoint>();
  const auto& shaper = *editor.getComponent<multiEditCurve>();
  const auto* rec = scene().find("Character")->getComponent<motion_recorder::RecordNPlay>();
  EXPECT_EQ(ed.recordNPlay.get(), rec);
  EXPECT_EQ(ed.final, 4);
  // The text stores the bone as a number: 20 is lFoot, the last one, so 21 is refused below.
  EXPECT_EQ(ed.bone, editCurvePoint::b::lFoot);
  EXPECT_EQ(ed.keys.copyToAll, engine::KeyCode::Y);
  // The text set one key of this group; Tab is the default of another.
  EXPECT_EQ(ed.keys.switchMode, engine::KeyCode::Tab);
  EXPECT_EQ(shaper.rangeSliders.get(), scene().find("Range")->getComponent<sliderMinMax>());
  EXPECT_TRUE(shaper.bones.LeftHand);
  EXPECT_FLOAT_EQ(shaper.coef.P.up, 3);
  EXPECT_FLOAT_EQ(shaper.coef.R.up, 1);
  EXPECT_TRUE(shaper.ins.RRgt);

  try {
    engine::readScene(R"({"nodes": [{"name": "E", "components": [
      {"type": "editCurvePoint", "fields": {"bone": 21}}]}]})",
                      "bad.json");
    FAIL() << "a bone past lFoot loaded";
  } catch (const engine::LoadError& e) {
    // The error names the file and the path to the value. Indexes count from 0, so this is the
    // first component of the first node.
    EXPECT_NE(std::string(e.what()).find("bad.json: at /nodes/0/components/0/fields/bone"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace curve_editing
