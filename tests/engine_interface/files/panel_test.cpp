/*
 * Checks the panel, which reads and writes component fields through text paths of the form
 * "node/path:Type.field", with values as JSON. A path is resolved in steps: the node, a component
 * of the named type or of a class derived from it, then the field through nested holders and array
 * indexes. The tests write through the panel and compare both what it reads back and the component
 * itself. They also check that a refused path or value names the exact spot and leaves the scene
 * unchanged, and which fields the panel lists for display.
 */
#include "engine_interface/files/panel.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine_interface/files/scene_file.hpp"
#include "support/engine_fixture.hpp"
#include "support/scene_test_types.hpp"

namespace engine::testing {
namespace {

// Returns the message of a refused set, or "(set)" if it went through. It catches PanelError
// alone, so an error of another type ends the test instead of passing for a message.
std::string setErrorOf(Panel& panel, const std::string& path, const Json& value) {
  try {
    panel.set(path, value);
  } catch (const PanelError& e) {
    return e.what();
  }
  return "(set)";
}

class PanelTest : public EngineFixture {
 protected:
  // The component is a VariantRecorder, yet the tests mostly address it as Recorder, which
  // exercises the lookup through the base class. The file fills one list of two positions and one
  // part, so the array paths in the tests have elements to reach.
  PanelTest() {
    registerSceneTestTypes();
    engine.addScene(readScene(R"({
      "assets": [{"name": "Ease", "kind": "curve"}],
      "nodes": [
        {"name": "Character", "components": [{"type": "VariantRecorder", "fields": {
          "curve": {"positions": [[[1, 2, 3], [4, 5, 6]]]}, "parts": [{"weight": 0.75}]}}]},
        {"name": "Game", "children": [{"name": "Ring"}]}
      ]})",
                              "panel.json"));
    engine.loadScene(0);
  }
  Recorder& recorder() { return *scene().find("Character")->getComponent<Recorder>(); }
  std::string setError(const std::string& path, const Json& value) {
    return setErrorOf(panel, path, value);
  }

  Panel panel{engine};
};

TEST_F(PanelTest, ReferencesReadAndTakeThePathsThatNameSameNamedSiblings) {
  scene().createNode("Twin");
  Node& second = scene().createNode("Twin");
  second.addComponent<Recorder>();
  panel.set("Character:Recorder.target", "Twin[1]");
  // The index counts siblings of the same name from 0, so "Twin[1]" is the second one created.
  // Reading gives the index back, since plain "Twin" would not tell the two apart.
  EXPECT_EQ(recorder().target.get(), &second);
  EXPECT_EQ(panel.get("Character:Recorder.target"), "Twin[1]");
  panel.set("Twin[1]:Recorder.samples", 4);
  EXPECT_EQ(second.getComponent<Recorder>()->samples, 4);
  panel.set("Character:Recorder.partner", "Twin[1]:Recorder");
  EXPECT_EQ(panel.get("Character:Recorder.partner"), "Twin[1]:Recorder");
}

TEST_F(PanelTest, GetsAndSetsFieldsThroughHoldersArraysAndBaseClasses) {
  struct Case {
    std::string path;
    Json value;
  };
  // References are written as node paths, component paths or asset names, and keys by name.
  // "secret" can be set by its path although the list of shown fields leaves it out.
  const Case cases[] = {
      {"Character:Recorder.samples", 12},
      {"Character:VariantRecorder.extra", 0.5},
      {"Character:Recorder.curve.show.Hips", true},
      {"Character:Recorder.curve.show.bodyPart.doSet", true},
      {"Character:Recorder.curve.positions.0.1", Json::array({7.0, 8.0, 9.0})},
      {"Character:Recorder.parts.0.weight", 0.25},
      {"Character:Recorder.phase", 2},
      {"Character:Recorder.playKey", "LeftAlt"},
      {"Character:Recorder.target", "Game/Ring"},
      {"Character:Recorder.partner", "Character:VariantRecorder"},
      {"Character:Recorder.ease", "Ease"},
      {"Character:Recorder.curve.show.secret", 4},
      {"Character:Recorder.framesSeen", 40},
  };
  for (const Case& c : cases) {
    panel.set(c.path, c.value);
    // The value has to come back in the form in which it was given, so what the panel reads can be
    // written again.
    EXPECT_EQ(panel.get(c.path), c.value) << c.path;
  }
  // Checking the component itself rules out a panel that merely returns what it was told.
  const Recorder& r = recorder();
  EXPECT_TRUE(r.curve.show.bodyPart.doSet);
  EXPECT_EQ(r.curve.positions[0][1], Vec3(7, 8, 9));
  EXPECT_EQ(r.target.get(), scene().find("Game/Ring"));
  EXPECT_EQ(r.partner.get(), &r);
  EXPECT_EQ(r.framesSeen, 40);
}

TEST_F(PanelTest, WrongPathsAndValuesAreRefusedAndChangeNothing) {
  const std::string p = "Character:Recorder.";
  // The first cases fail while the path is resolved and the later ones while the value is
  // converted; these add "at" and a pointer into the value. An unknown field is reported against
  // the component's real type, VariantRecorder, even if the path says Recorder.
  const struct {
    std::string path;
    Json value;
    std::string message;
  } cases[] = {
      {"Character.samples", 1, "Character.samples: expected \"node/path:Type.field\""},
      {"Character:Recorder", 1, "Character:Recorder: expected \"node/path:Type.field\""},
      {"Charcter:Recorder.samples", 1,
       "Charcter:Recorder.samples: no node at path \"Charcter\" (nearest: \"Character\")"},
      {"Game:Recordr.samples", 1,
       "Game:Recordr.samples: unknown component type \"Recordr\" (nearest: \"Recorder\")"},
      {"Game:Recorder.samples", 1,
       "Game:Recorder.samples: node \"Game\" has no Recorder component"},
      {p + "sample", 1,
       p + "sample: unknown field \"sample\" of VariantRecorder (nearest: \"samples\")"},
      {p + "curve.show.Hipz", true,
       p + "curve.show.Hipz: unknown field \"Hipz\" of Show (nearest: \"Hips\")"},
      {p + "samples.x", 1, p + "samples.x: Recorder.samples (int) has no part \"x\""},
      {p + "curve.positions.0.2", 1,
       p + "curve.positions.0.2: \"2\" is not an index of Recorder.curve.positions.0, an array of "
           "length 2"},
      {p + "samples", "many", p + "samples: at /: expected an integer, got a string"},
      {p + "phase", 5, p + "phase: at /: expected an enumeration value from 0 to 2, got 5"},
      {p + "target", "Nowhere",
       p + "target: at /: no node at path \"Nowhere\" (nearest: \"Game\")"},
      {p + "curve.show", Json{{"Hips", true}, {"bodyPart", {{"weight", "heavy"}}}},
       p + "curve.show: at /bodyPart/weight: expected a number, got a string"},
  };
  // Comparing the saved text covers the whole scene, including fields that no case names.
  const std::string before = saveScene(scene()).text;
  for (const auto& c : cases) EXPECT_EQ(setError(c.path, c.value), c.message) << c.path;
  // In the last case "Hips" is valid and comes before the bad "weight", so writing fields as they
  // are converted would have left it true.
  EXPECT_FALSE(recorder().curve.show.Hips) << "a holder set that fails part-way changes nothing";
  EXPECT_EQ(saveScene(scene()).text, before);
}

// Keeps keys inline, as a clip does, so the panel reaches each key's fields.
class Slope : public Component {
 public:
  // A line from (0, 0) to (1, 1), so there are two keys, at indexes 0 and 1, for the paths to
  // address.
  Array<Keyframe> keys = Curve::linear(0, 0, 1, 1);
  float gain = 1;
  static void reflect(TypeBuilder<Slope>& t) {
    t.field("keys", &Slope::keys).field("gain", &Slope::gain);
  }
};

class PanelKeysTest : public EngineFixture {
 protected:
  PanelKeysTest() {
    typeOf<Slope>();
    startScene([](Scene& s) { s.createNode("Ground").addComponent<Slope>(); });
  }
  std::string setError(const std::string& path, const Json& value) {
    return setErrorOf(panel, path, value);
  }
  Panel panel{engine};
};

TEST_F(PanelKeysTest, KeyTimesAndValuesThatAreNotFiniteAreRefusedAtAnyDepth) {
  const Slope& slope = *scene().find("Ground")->getComponent<Slope>();
  const std::string p = "Ground:Slope.keys";
  // JSON has no numbers for NaN and infinity, so they are given as strings. The same rule is tried
  // on a single field, on a whole key and on the whole array, and the pointer grows with the
  // depth: "/", "/time", "/1/value".
  const struct {
    std::string path;
    Json value;
    std::string message;
  } refused[] = {
      {p + ".0.time", "NaN", p + ".0.time: at /: expected a finite number, got NaN"},
      {p + ".1.value", "Infinity", p + ".1.value: at /: expected a finite number, got Infinity"},
      {p + ".1", Json{{"time", "-Infinity"}},
       p + ".1: at /time: expected a finite number, got -Infinity"},
      {p, Json::array({Json::object(), Json{{"value", "NaN"}}}),
       p + ": at /1/value: expected a finite number, got NaN"},
  };
  for (const auto& c : refused) EXPECT_EQ(setError(c.path, c.value), c.message) << c.path;
  // The array case starts with a valid empty object, so this also shows that no element was
  // replaced before the second one failed.
  EXPECT_EQ(slope.keys, Curve::linear(0, 0, 1, 1));

  // Tangents and other floats keep taking any value.
  panel.set(p + ".0.outTangent", "Infinity");
  panel.set("Ground:Slope.gain", "NaN");
  EXPECT_TRUE(std::isinf(slope.keys[0].outTangent));
  // NaN is not equal to itself, so it has to be tested with isnan and not by comparison.
  EXPECT_TRUE(std::isnan(slope.gain));
}

TEST_F(PanelTest, ValuesFromAFileReportThatFilesPlace) {
  // Describes where the value came from. With it, set reports the file and pointer in a LoadError
  // and leaves the panel path out of the message.
  LoadContext where;
  where.file = "script.json";
  where.pointer = "/4/value";
  try {
    panel.set("Character:Recorder.samples", 1.5, where);
    // Reached if set accepts 1.5 for an int field; without this line the test would then pass
    // unnoticed.
    ADD_FAILURE();
  } catch (const LoadError& e) {
    EXPECT_STREQ(e.what(), "script.json: at /4/value: expected an integer, got a number");
  }
}

TEST_F(PanelTest, ShownFieldsSkipHiddenOnesAndOpenHolders) {
  std::vector<std::string> shown;
  // Holders are opened down to their plain fields, with dotted paths relative to the component,
  // while an array remains a single entry.
  for (const PanelField& f : panel.shownFields(recorder())) {
    shown.push_back(f.path + " " + f.kind);
    if (f.path == "curve.show.bodyPart.weight") {
      // The slider carries the lowest and highest value to offer for the field.
      EXPECT_EQ(f.slider, std::make_pair(0.0f, 1.0f));
      EXPECT_EQ(f.value, 0.5);
    }
  }
  // The order matters: the fields of the base class come first and "extra", from the derived
  // class, last. "curve.show.secret" is missing because it is hidden.
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "curve.show.Hips bool", "curve.show.bodyPart.doSet bool",
                       "curve.show.bodyPart.weight float", "curve.positions array",
                       "curve.rotations array", "phase enumeration", "samples int",
                       "precise double", "label string", "tint colour", "playKey key",
                       "size vector2", "target reference", "partner reference", "ease reference",
                       "parts array", "framesSeen int", "extra float"}));
}

}  // namespace
}  // namespace engine::testing
