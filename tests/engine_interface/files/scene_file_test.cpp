/*
 * Runs scene text through the reader, the engine and the saver, and checks that state, references,
 * text layout and error messages survive each step. Most tests take one path: JSON goes to
 * readScene, the result is added to an engine and loaded, and nodes and their Recorder components
 * are then inspected or passed to saveScene and read again. Component types must be registered
 * before any text is read, which the fixture's constructor does. Error tests stop at readScene,
 * since names, kinds, ranges and references are already checked there. The last group feeds files
 * on disk to loadBuildList.
 */
#include "engine_interface/files/scene_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>

#include "engine_interface/core/json_text.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/scene_plan.hpp"
#include "support/engine_fixture.hpp"
#include "support/float_midpoints.hpp"
#include "support/load_error.hpp"
#include "support/scene_test_types.hpp"

namespace engine::testing {
namespace {

// The shared sample exercises several rules at once. "target" and "partner" name nodes that appear
// later in the text, so references can only be resolved once the whole tree is known. "label" ends
// in a space that must survive, "samples" is left out to test a default, and each entry of "parts"
// sets just one field of its holder.
const char* const kScene = R"({
  "name": "Studio",
  "assets": [
    {"name": "Ease", "kind": "curve", "fields": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}}
  ],
  "nodes": [
    {
      "name": "Character",
      "tag": "Player",
      "position": [1, 2, 3],
      "rotation": {"euler": [0, -90, 0]},
      "scale": [2, 2, 2],
      "components": [
        {
          "type": "Recorder",
          "fields": {
            "curve": {"show": {"Hips": true, "bodyPart": {"doSet": true, "weight": 0.25}}},
            "phase": 1,
            "label": "first take ",
            "target": "Character/Hips",
            "partner": "Helper:VariantRecorder",
            "ease": "Ease",
            "parts": [{"doSet": true}, {"weight": 1}]
          }
        },
        {"type": "Chatter", "enabled": false}
      ],
      "children": [{"name": "Hips", "rotation": [0, 0.6, 0, 0.8]}]
    },
    {
      "name": "Helper",
      "active": false,
      "components": [{"type": "VariantRecorder", "fields": {"extra": 7, "samples": 3}}]
    }
  ]
})";

// Registration happens in the constructor, ahead of each test body, because readScene refuses a
// component type it does not know. Tests that create a second Engine register nothing more, so
// they rely on this same registration.
class SceneFileTest : public EngineFixture {
 protected:
  SceneFileTest() { registerSceneTestTypes(); }

  // Adds the text as a new last entry and loads that index, so a test can call it repeatedly: the
  // first call loads index 0, the second index 1. The returned scene is the one active after this
  // load, so nodes and components from an earlier load have to be looked up again. The file name
  // matters only for messages.
  Scene& load(const std::string& text, const std::string& file = "studio.json") {
    engine.addScene(readScene(text, file));
    engine.loadScene(engine.sceneCount() - 1);
    return scene();
  }
  // Dereferences both lookups unchecked, so the path must exist in the active scene and its node
  // must carry a Recorder.
  Recorder& recorder(const std::string& path) {
    return *scene().find(path)->getComponent<Recorder>();
  }
};

TEST_F(SceneFileTest, HandWrittenSceneBuildsNodesComponentsAssetsAndReferences) {
  Scene& s = load(kScene);
  EXPECT_EQ(s.name(), "Studio");
  Node& character = *s.find("Character");
  EXPECT_EQ(character.tag(), "Player");
  EXPECT_EQ(character.localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(character.localEulerAngles(), Vec3(0, -90, 0));
  EXPECT_EQ(character.localScale(), Vec3(2, 2, 2));
  // 0.6 and 0.8 make a unit quaternion (0.36 + 0.64 = 1), so an exact comparison is possible
  // although the engine stores rotations normalised.
  EXPECT_EQ(s.find("Character/Hips")->localRotation(), quat(0, 0.6f, 0, 0.8f));
  EXPECT_FALSE(s.find("Helper")->activeSelf());

  Recorder& r = recorder("Character");
  EXPECT_TRUE(r.curve.show.Hips);
  EXPECT_TRUE(r.curve.show.bodyPart.doSet);
  EXPECT_EQ(r.curve.show.bodyPart.weight, 0.25f);
  EXPECT_EQ(r.phase, Phase::Play);
  EXPECT_EQ(r.label, "first take ");
  EXPECT_EQ(r.samples, 250) << "a field the file leaves out keeps its default";
  // Comparing pointers rather than names proves that the path "Character/Hips" was resolved to the
  // very node in this scene.
  EXPECT_EQ(r.target.get(), s.find("Character/Hips"));
  EXPECT_EQ(r.partner.get(), s.find("Helper")->getComponent<VariantRecorder>());
  // An assertion that ends the test, because the next check dereferences the asset. The curve's
  // last key is at time 1 with value 2, which is what evaluating at 1 must return.
  ASSERT_TRUE(r.ease);
  EXPECT_EQ(r.ease->evaluate(1), 2.0f);
  ASSERT_EQ(r.parts.length(), 2);
  EXPECT_TRUE(r.parts[0].doSet);
  EXPECT_EQ(r.parts[1].weight, 1.0f);
  EXPECT_EQ(r.parts[1].doSet, false);
  EXPECT_FALSE(character.getComponent<Chatter>()->enabled());
  EXPECT_EQ(s.find("Helper")->getComponent<VariantRecorder>()->extra, 7.0f);
}

// Two steps give six lines: one start line for each Chatter, then one line for each in both
// frames, the parent ahead of the child. The two trailing spaces of "tick  " must be kept, so its
// start line has three spaces before "starts". The child has no "text" and falls back to its
// default, "chat".
TEST_F(SceneFileTest, LoadedSceneRunsAndLogsExactly) {
  load(
      R"({"nodes": [{"name": "A", "components": [{"type": "Chatter", "fields": {"text": "tick  "}}],
                      "children": [{"name": "B", "components": [{"type": "Chatter"}]}]}]})");
  step(2);
  EXPECT_EQ(logs.lines(), (std::vector<std::string>{"tick   starts on A", "chat starts on A/B",
                                                    "tick  ", "chat", "tick  ", "chat"}));
}

// Fills a take of 21 slots by 250 samples with arbitrary finite floats,
// negative zero and subnormals included.
void fillTake(Take& take, std::uint32_t seed) {
  // A fixed seed makes each take repeatable. Raw 32-bit patterns reach every exponent, which a
  // uniform distribution over a range would hardly do; the loop draws again for infinities and
  // NaNs, about one pattern in 256.
  std::mt19937 bits(seed);
  const auto anyFloat = [&] {
    for (;;) {
      const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
      if (std::isfinite(f)) return f;
    }
  };
  take.positions = Array<Array<Vec3>>(21, Array<Vec3>(250));
  take.rotations = Array<Array<Quat>>(21, Array<Quat>(250));
  for (int slot = 0; slot < 21; ++slot)
    for (int i = 0; i < 250; ++i) {
      // The order in which the arguments are evaluated is left to the compiler, so which draw
      // lands in x or z can differ between builds. Tests therefore compare with the filled take
      // itself and never with values worked out from the seed.
      take.positions[slot][i] = Vec3(anyFloat(), anyFloat(), anyFloat());
      take.rotations[slot][i] = quat(anyFloat(), anyFloat(), anyFloat(), anyFloat());
    }
  // Set after the loop, which would otherwise overwrite them: random draws would rarely hit
  // negative zero, the smallest subnormal (1e-45 rounds to it) or the edge of the normal range.
  take.positions[0][0] = Vec3(-0.0f, 1e-45f, -1.17549435e-38f);
  take.rotations[0][0] = quatZero();
}

// A rotation that the engine stores normalised, and whose stored value a
// second normalisation would move by its last bits.
Quat rotationThatRenormalisingMoves() {
  // Tries seeded candidates until normalising the stored form once more changes it, and gives back
  // the raw candidate, leaving the first normalisation to the engine. With such a value, a loader
  // that normalised again would show up as a bit difference. After 10000 tries the last candidate
  // is returned as it is.
  std::mt19937 g(3);
  std::uniform_real_distribution<float> unit(-1, 1);
  Quat q = identity();
  for (int tries = 0; tries < 10000; ++tries) {
    q = quat(unit(g), unit(g), unit(g), unit(g));
    const Quat stored = sanitizeRotation(q);
    if (sanitizeRotation(stored) != stored) break;
  }
  return q;
}

template <class T>
bool sameBits(const T& a, const T& b) {
  // Comparing bytes tells -0.0 from 0.0, which == treats as equal, and does not fail on identical
  // NaNs. It is meant for plain float structs; padding bytes in T would make the result
  // meaningless.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Changes a loaded scene at run time, saves it, loads the text into a second engine and saves
// again. Bit comparisons cover the take and one rotation, while the final text comparison covers
// whatever is not checked one by one, such as Helper's position.
TEST_F(SceneFileTest, SavedSceneReloadsToTheSameStateAndSavesToTheSameBytes) {
  Scene& s = load(kScene);
  Recorder& r = recorder("Character");
  fillTake(r.curve, 7);
  r.framesSeen = 99;
  // Must come before the save: this rotation is the one that would drift if loading normalised an
  // already normalised value.
  s.find("Character/Hips")->setLocalRotation(rotationThatRenormalisingMoves());
  s.find("Helper")->setLocalPosition(Vec3(0.1f, -0.3f, 1e7f));
  const SavedScene first = saveScene(s);
  EXPECT_TRUE(first.warnings.empty());
  EXPECT_EQ(first.text.find("framesSeen"), std::string::npos) << "unstored fields are not written";
  // The sample text never mentions keepPose, so finding it here shows that the saver also writes
  // stored fields the file left out.
  EXPECT_NE(first.text.find("\"keepPose\": true"), std::string::npos);

  // A separate engine keeps both scenes alive side by side, so the reloaded values can be compared
  // with the ones they were saved from.
  Engine other;
  other.addScene(readScene(first.text, "saved.json"));
  other.loadScene(0);
  Scene& again = other.activeScene();
  const Recorder& copy = *again.find("Character")->getComponent<Recorder>();
  for (int slot = 0; slot < 21; ++slot)
    for (int i = 0; i < 250; ++i) {
      ASSERT_TRUE(sameBits(copy.curve.positions[slot][i], r.curve.positions[slot][i]))
          << slot << " " << i;
      // Take rotations are arbitrary numbers and not unit quaternions, so equal bits are possible
      // only if samples of a take are stored without normalising them, unlike a node's rotation.
      ASSERT_TRUE(sameBits(copy.curve.rotations[slot][i], r.curve.rotations[slot][i]))
          << slot << " " << i;
    }
  EXPECT_TRUE(sameBits(again.find("Character/Hips")->localRotation(),
                       s.find("Character/Hips")->localRotation()));
  EXPECT_EQ(again.find("Character")->localEulerAngles(), Vec3(0, -90, 0));
  EXPECT_EQ(copy.framesSeen, 0);
  // The references must point into the reloaded scene. A pointer left over from the first scene
  // would have the right name but fail this comparison.
  EXPECT_EQ(copy.target.get(), again.find("Character/Hips"));
  EXPECT_EQ(copy.partner.get(), again.find("Helper")->getComponent<VariantRecorder>());
  EXPECT_EQ(copy.ease.get(), again.findAsset<Curve>("Ease"));
  // Saving must reach a fixed point after one round, so that loading and saving a file without
  // changes leaves its bytes alone.
  EXPECT_EQ(saveScene(again).text, first.text);
}

// Each float is written in its shortest single-precision round-trip form: a
// value once saved as -0.024735913000000002 (the double printed with 17
// digits) now reads -0.024735913.
TEST_F(SceneFileTest, SavedFloatsTakeTheirShortestSinglePrecisionForm) {
  Scene& s = load(kScene);
  Recorder& r = recorder("Character");
  fillTake(r.curve, 11);
  // Follows fillTake, which writes its own special values into this same sample.
  r.curve.positions[0][0] = Vec3(-0.024735913f, 0.1f, 1e-7f);
  s.find("Helper")->setLocalPosition(Vec3(-0.0f, 3.4028235e38f, 16777216.0f));
  const std::string text = saveScene(s).text;
  EXPECT_NE(text.find("[-0.024735913, 0.1, 1e-07]"), std::string::npos);
  // Whole numbers written without an exponent get a ".0", and the sign of zero is kept. Texts with
  // an exponent, such as 1e-07, get no such ending.
  EXPECT_NE(text.find("[-0.0, 3.4028235e+38, 16777216.0]"), std::string::npos);

  // A number counts only at the start or after a bracket or space, so digits directly behind a
  // quote inside a string are passed over. The second group holds the number without that leading
  // character.
  const std::regex number(R"((^|[\[ ])(-?[0-9][0-9.e+-]*))");
  int checked = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    std::string token = (*it)[2];
    // to_chars prints 16777216 where the saver prints 16777216.0, so the ending is dropped before
    // comparing. Integer fields such as 250 have no such ending and pass through unchanged.
    if (token.ends_with(".0")) token.resize(token.size() - 2);
    float value = 0;
    // Reads straight into a float, so the text is rounded once; going through a double could round
    // twice and pick a neighbouring float.
    std::from_chars(token.data(), token.data() + token.size(), value);
    char shortest[32];
    char* const end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
    ASSERT_EQ(token, std::string(shortest, end));
    ++checked;
  }
  // The take alone holds 21 * 250 * (3 + 4) = 36750 numbers. The count must exceed that because
  // poses and other fields are matched too, and it guards against a pattern that silently matches
  // nothing.
  EXPECT_GT(checked, 36750);

  // The largest float's shortest text lies just above it and still reads
  // back as it, in a node's pose and in a take alike.
  r.curve.positions[0][1] = Vec3(-3.4028235e38f, 0, 0);
  const std::string saved = saveScene(s).text;
  // Loads into the same engine and makes the new scene active, so the Recorder below is looked up
  // afresh instead of reusing r.
  Scene& again = load(saved);
  EXPECT_EQ(again.find("Helper")->localPosition().y, 3.4028235e38f);
  EXPECT_EQ(recorder("Character").curve.positions[0][1].x, -3.4028235e38f);
}

// The saver streams numbers and number arrays straight to text; the text must
// be exactly the layout writeJson gives the same document, for every kind of
// field, odd floats and empty arrays included.
TEST_F(SceneFileTest, StreamedSaveHasWriteJsonsLayout) {
  Scene& s = load(kScene);
  Recorder& r = recorder("Character");
  fillTake(r.curve, 3);
  // An empty slot among full ones tests the inner array. The empty outer list that is searched for
  // below comes from the Recorder on "Bare", whose take is never filled.
  r.curve.positions[4] = Array<Vec3>();
  // JSON has no literals for these three, so they are written as the strings "NaN", "Infinity" and
  // "-Infinity", which the reader accepts in number arrays.
  r.curve.positions[5][0] = Vec3(NAN, INFINITY, -INFINITY);
  r.curve.rotations[0][0] = Quat(-0.0f, 0, 0, 0);
  r.tint = Color(1e-45f, 3.4028235e38f, -1, 16777216.0f);
  r.size = Vec2(0.1f, 1e7f);
  r.parts = Array<BodyPart>();
  s.createNode("Bare").addComponent<Recorder>();
  const std::string text = saveScene(s).text;
  // Parses the streamed text and prints it through writeJson. Equality means that spacing, line
  // breaks and number forms all agree; it does not show that the values are the scene's, which the
  // round-trip test covers.
  EXPECT_EQ(text, writeJson(parseJson(text, "saved.json")));
  EXPECT_NE(text.find("[\"NaN\", \"Infinity\", \"-Infinity\"]"), std::string::npos);
  EXPECT_NE(text.find("\"positions\": []"), std::string::npos);
  EXPECT_NE(text.find("\"parts\": []"), std::string::npos);
}

TEST_F(SceneFileTest, ClonedTemplateFromAFileRepointsInnerReferences) {
  Scene& s = load(R"({"nodes": [
    {"name": "Outside"},
    {"name": "Point", "active": false,
     "components": [{"type": "Recorder", "fields": {"target": "Outside", "partner": "Point/Tip:Recorder"}}],
     "children": [{"name": "Tip", "components": [{"type": "Recorder", "fields": {"target": "Point"}}]}]}
  ]})");
  // Cloning must sort references by where they point. "Point/Tip" and "Point" lie inside the
  // template and have to move to the clone's own nodes, while "Outside" lies beyond it and must
  // stay the same node.
  Node& clone = engine.instantiate(*s.find("Point"));
  const Recorder& root = *clone.getComponent<Recorder>();
  const Recorder& tip = *clone.findChild("Tip")->getComponent<Recorder>();
  EXPECT_EQ(root.partner.get(), &tip);
  EXPECT_EQ(root.target.get(), s.find("Outside"));
  EXPECT_EQ(tip.target.get(), &clone);
}

// A saved reference names its own node: "name[n]" where siblings share the
// name, the plain name elsewhere, and a name holding "[n]" as itself.
TEST_F(SceneFileTest, AReferenceToASameNamedSiblingSavesItsStepAndReloadsToIt) {
  Scene& s = load(R"({"nodes": [
    {"name": "Twin"},
    {"name": "Twin", "components": [{"type": "Recorder"}], "children": [{"name": "Tip"}, {"name": "Tip"}]},
    {"name": "Slot[1]"}, {"name": "Slot"},
    {"name": "R", "components": [{"type": "Recorder", "fields": {"target": "Twin"}}]}]})");
  Recorder& r = recorder("R");
  EXPECT_EQ(r.target.get(), s.rootNodes()[0]) << "a stored plain name reads the first, as before";
  struct Case {
    const char* saved;
    // Picks by position instead of by path, so the check does not depend on the path lookup it is
    // testing. It takes the scene as an argument because the same case is applied to the saved
    // scene and to the reloaded one.
    Node* (*pick)(const Scene&);
  };
  // Root order is Twin, Twin, Slot[1], Slot, R. The first Twin saves as "Twin[0]" although a plain
  // "Twin" would also reach it, because a step is written wherever siblings share a name. There is
  // just one "Slot", so "Slot[1]" can only mean the node with that literal name.
  const Case cases[] = {
      {"Twin[1]", [](const Scene& at) { return at.rootNodes()[1]; }},
      {"Twin[0]", [](const Scene& at) { return at.rootNodes()[0]; }},
      {"Twin[1]/Tip[1]", [](const Scene& at) { return &at.rootNodes()[1]->child(1); }},
      {"Slot[1]", [](const Scene& at) { return at.rootNodes()[2]; }},
      {"Slot", [](const Scene& at) { return at.rootNodes()[3]; }},
  };
  // Set once and left alone, so each case also checks that a component reference keeps its step:
  // "Twin[1]:Recorder".
  r.partner = s.rootNodes()[1]->getComponent<Recorder>();
  for (const Case& c : cases) {
    r.target = c.pick(s);
    const SavedScene saved = saveScene(s);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(saved.warnings.empty()) << c.saved << ": " << saved.warnings.front();
    EXPECT_NE(saved.text.find("\"target\": \"" + std::string(c.saved) + "\""), std::string::npos)
        << c.saved;
    EXPECT_NE(saved.text.find("\"partner\": \"Twin[1]:Recorder\""), std::string::npos);
    Engine other;
    other.addScene(readScene(saved.text, "saved.json"));
    other.loadScene(0);
    const Scene& again = other.activeScene();
    const Recorder& copy = *again.find("R")->getComponent<Recorder>();
    EXPECT_EQ(copy.target.get(), c.pick(again)) << c.saved;
    EXPECT_EQ(copy.partner.get(), again.rootNodes()[1]->getComponent<Recorder>()) << c.saved;
    EXPECT_EQ(saveScene(again).text, saved.text) << c.saved;
  }
}

// What no path can name is still written, and all of it is told in one line.
TEST_F(SceneFileTest, ReferencesThatCannotReloadToTheirObjectAreCountedInOneWarning) {
  // The five references are R1 and R2 to the second "a", R2's partner, R3's "Far" and R4's
  // destroyed node. In the message they form 2 outside the scene, 2 through an ambiguous name and
  // 1 to a second Recorder on one node.
  Scene& s = load(R"({"nodes": [{"name": "a"}, {"name": "a"}, {"name": "a[1]"}, {"name": "Gone"},
    {"name": "Two", "components": [{"type": "Recorder"}, {"type": "Recorder"}]},
    {"name": "R1", "components": [{"type": "Recorder"}]},
    {"name": "R2", "components": [{"type": "Recorder"}]},
    {"name": "R3", "components": [{"type": "Recorder"}]},
    {"name": "R4", "components": [{"type": "Recorder"}]}]})");
  Scene elsewhere(engine, "Elsewhere", 1);
  recorder("R1").target = s.rootNodes()[1];  // its "a[1]" is the third node's name
  recorder("R2").target = s.rootNodes()[1];
  // Index 1 is the second Recorder on "Two". A "Two:Recorder" path has no way to say which one is
  // meant, so it would reload to the first.
  recorder("R2").partner = s.find("Two")->getComponents<Recorder>()[1];
  recorder("R3").target = &elsewhere.createNode("Far");
  recorder("R4").target = s.find("Gone");
  // Destroyed after being assigned, so R4 still holds a reference when the scene is saved. It is
  // counted with "Far" as an object outside the scene.
  engine.destroy(*s.find("Gone"));
  const SavedScene saved = saveScene(s);
  EXPECT_EQ(saved.warnings,
            std::vector<std::string>{
                "5 references are saved as paths that reload to another object or none: 2 to "
                "objects outside the saved scene, 2 through a name that holds '/' or reads as a "
                "sibling's, 1 to a component after another of its type on its node (first: "
                "\"a\")"});
  EXPECT_NE(saved.text.find("\"target\": \"Far\""), std::string::npos);
}

// Turns a refusal into its text so it can be compared directly. "(loaded)" stands for no error and
// equals none of the expected messages; an exception of another type is not caught here and fails
// the test by itself.
template <class F>
std::string loadErrorOf(F&& load) {
  try {
    load();
  } catch (const LoadError& e) {
    return e.what();
  }
  return "(loaded)";
}

struct BadScene {
  const char* what;
  std::string text;
  std::string message;
};

// The argument must be the text of a JSON object, since it is pasted in as the Recorder's fields.
// The surroundings serve the reference cases: "A" also has a Chatter, which is a component of the
// wrong type, and "B" has no components at all. Errors in the fields are always under
// /nodes/0/components/0/fields.
std::string recorderWith(const std::string& fields) {
  return R"({"nodes": [{"name": "A", "components": [{"type": "Recorder", "fields": )" + fields +
         R"(}, {"type": "Chatter"}]}, {"name": "B"}]})";
}

// Plain text has its fields read in place; a \u escape anywhere sends the
// whole file through the general reader. Both must load the same values.
TEST_F(SceneFileTest, FieldsReadFromTheTextLoadAsTheGeneralReaderLoadsThem) {
  // The texts vary what two readers could treat differently: -0 beside -0.0, subnormals,
  // exponents, more digits than a double holds, special values as strings, Euler rotations inside
  // a take, uneven and empty slots, and unusual spacing.
  const std::string cases[] = {
      "{}",
      R"({"curve": {"positions": [[[1, -0, -0.0], [1e-45, 3.4028234e38, 1E+2]], []],
        "rotations": [[[0, 0, 0, 1], [2.5e-3, 123456789012345678901234.5, 0.1, -1]]]}})",
      R"({"curve": {"positions": [[["NaN", "Infinity", 0]]],
        "rotations": [[[0, 0, 0, 1], {"euler": [0, 90, 0]}]]}})",
      R"({"phase": 2, "samples": -7, "precise": 0.30000000000000004, "label": "x\ty",
        "tint": [1, 0, 0], "playKey": "A", "size": [3, 4], "target": "B", "partner": null,
        "parts": [{"doSet": true}], "keepPose": false,
        "curve": {"show": {"Hips": true, "bodyPart": {"weight": 0.25}}}})",
      " { \"curve\" :{\"positions\":[ [ [ 1 ,2,3 ] ] ] } ,\"size\":[ 1 , 2 ]}\n",
  };
  // Compares through saved text, so each stored field takes part without being listed.
  const auto savedAfterLoading = [](const std::string& text) {
    Engine e;
    e.addScene(readScene(text, "take.json"));
    e.loadScene(0);
    return saveScene(e.activeScene()).text;
  };
  for (const std::string& fields : cases) {
    std::string general = recorderWith(fields);
    general.replace(general.find("\"A\""), 3, "\"\\u0041\"");
    EXPECT_EQ(savedAfterLoading(recorderWith(fields)), savedAfterLoading(general)) << fields;
  }
}

// What a build loaded is kept for the next one: a reload starts again from
// the file's values, its references pointing into the scene it builds.
TEST_F(SceneFileTest, EveryBuildStartsAgainFromTheFilesValues) {
  load(recorderWith(
      R"({"curve": {"positions": [[[1, 2, 3]]], "show": {"bodyPart": {"weight": 0.25}}},
        "size": [5, 6], "target": "B"})"));
  Recorder& first = recorder("A");
  // The edits cover an array element, a nested holder and a plain value. The array is the telling
  // one: if the component shared its storage with the values kept for the next build, the 9s would
  // reappear after the reload.
  first.curve.positions[0][0] = Vec3(9, 9, 9);
  first.curve.show.bodyPart.weight = 1;
  first.size = Vec2(0, 0);
  engine.loadScene(0);
  step();
  // Looked up again because the reload builds new components; the earlier reference belongs to the
  // scene that was replaced.
  const Recorder& again = recorder("A");
  EXPECT_EQ(again.curve.positions[0][0], Vec3(1, 2, 3));
  EXPECT_EQ(again.curve.show.bodyPart.weight, 0.25f);
  EXPECT_EQ(again.size, Vec2(5, 6));
  EXPECT_EQ(again.target.get(), scene().find("B"));
}

TEST_F(SceneFileTest, EveryLoaderErrorNamesTheFileThePointerAndWhatWasExpected) {
  const std::string f = "bad.json: at /nodes/0/components/0/fields";
  // Pointers count from zero through each array, so /curve/positions/0/1/1 is slot 0, sample 1,
  // the y value. The float limit follows rounding and not the largest float itself: 3.4028235e38
  // is accepted, but 3.4028236e38 lies past 3.40282357e38, where rounding would leave the range. A
  // nearest name is offered only when one is close, so "Slow" gets none. Long names are cut to 40
  // characters in the quote but not in the pointer.
  const BadScene cases[] = {
      {"repeated key", R"({"nodes": [{"name": "A", "name": "B"}]})",
       "bad.json: at /nodes/0/name: the key \"name\" is given twice"},
      {"unknown scene key", R"({"node": []})",
       "bad.json: at /node: unknown key \"node\" in a scene (nearest: \"nodes\")"},
      {"unknown node key", R"({"nodes": [{"name": "A", "postion": [0, 0, 0]}]})",
       "bad.json: at /nodes/0/postion: unknown key \"postion\" in a node (nearest: \"position\")"},
      {"nameless node", R"({"nodes": [{"tag": "x"}]})",
       "bad.json: at /nodes/0: a node needs a \"name\""},
      {"nodes not a list", R"({"nodes": {"name": "A"}})",
       "bad.json: at /nodes: expected an array, got an object"},
      {"unknown component type",
       R"({"nodes": [{"name": "A", "components": [{"type": "Recordr"}]}]})",
       "bad.json: at /nodes/0/components/0/type: unknown component type \"Recordr\" (nearest: "
       "\"Recorder\")"},
      {"unknown field", recorderWith(R"({"sample": 3})"),
       f + "/sample: unknown field \"sample\" of Recorder (nearest: \"samples\")"},
      {"unknown holder field four levels down",
       recorderWith(R"({"curve": {"show": {"bodyPart": {"doSett": 1}}}})"),
       f + "/curve/show/bodyPart/doSett: unknown field \"doSett\" of BodyPart (nearest: "
           "\"doSet\")"},
      {"unstored field", recorderWith(R"({"framesSeen": 3})"),
       f + "/framesSeen: field \"framesSeen\" of Recorder is not stored"},
      {"wrong kind", recorderWith(R"({"samples": "many"})"),
       f + "/samples: expected an integer, got a string"},
      {"array where a holder was expected", recorderWith(R"({"curve": {"show": [true]}})"),
       f + "/curve/show: expected an object with the fields of Show, got an array"},
      {"bad array element", recorderWith(R"({"curve": {"positions": [[[0, 0, 0], [0, "x", 0]]]}})"),
       f + "/curve/positions/0/1/1: expected a number, got a string"},
      {"number past the double range", recorderWith(R"({"curve": {"positions": [[[0, 1e999]]]}})"),
       f + "/curve/positions/0/0/1: number 1e999 is outside the range of a double"},
      {"take sample of four numbers",
       recorderWith(R"({"curve": {"positions": [[[0, 0, 0], [0, 0, 0, 0]]]}})"),
       f + "/curve/positions/0/1: expected an array of 3 numbers, got an array"},
      {"take number past the float range",
       recorderWith(R"({"curve": {"positions": [[[0, 3.5e38, 0]]]}})"),
       f + "/curve/positions/0/0/1: number 3.5e+38 is outside the float range"},
      {"repeated key after a take",
       recorderWith(R"({"curve": {"positions": [[[0, 0, 0]]]}, "samples": 1, "samples": 2})"),
       f + "/samples: the key \"samples\" is given twice"},
      {"long names are quoted short", recorderWith("{\"" + std::string(100, 'q') + "\": 1}"),
       f + "/" + std::string(100, 'q') + ": unknown field \"" + std::string(40, 'q') +
           "...\" of Recorder"},
      {"NaN key time",
       R"({"assets": [{"name": "E", "kind": "curve", "fields": {"keys": [{"time": "NaN"}]}}]})",
       "bad.json: at /assets/0/fields/keys/0/time: expected a finite number, got NaN"},
      {"infinite key value",
       R"({"assets": [{"name": "E", "kind": "curve", "fields": {"keys": [{"value": "-Infinity"}]}}]})",
       "bad.json: at /assets/0/fields/keys/0/value: expected a finite number, got -Infinity"},
      {"enumeration out of range", recorderWith(R"({"phase": 3})"),
       f + "/phase: expected an enumeration value from 0 to 2, got 3"},
      {"integer too large", recorderWith(R"({"samples": 18446744073709551615})"),
       f + "/samples: integer 18446744073709551615 is outside the 32-bit range"},
      {"float too large", recorderWith(R"({"curve": {"show": {"bodyPart": {"weight": 1e39}}}})"),
       f + "/curve/show/bodyPart/weight: number 1e+39 is outside the float range"},
      {"float rounding past the largest one",
       recorderWith(R"({"curve": {"positions": [[[0, -3.4028236e38, 0]]]}})"),
       f + "/curve/positions/0/0/1: number -3.4028236e+38 is outside the float range"},
      {"unknown key name", recorderWith(R"({"playKey": "Spaec"})"),
       f + "/playKey: unknown key \"Spaec\" (nearest: \"Space\")"},
      {"node path matching nothing", recorderWith(R"({"target": "C"})"),
       f + "/target: no node at path \"C\" (nearest: \"A\")"},
      {"component of a type the node lacks", recorderWith(R"({"partner": "B:Recorder"})"),
       f + "/partner: node \"B\" has no Recorder component"},
      {"component path without a type", recorderWith(R"({"partner": "A"})"),
       f + "/partner: expected a \"node/path:Type\" component reference or null, got \"A\""},
      {"component of the wrong type", recorderWith(R"({"partner": "A:Chatter"})"),
       f + "/partner: \"A:Chatter\" is not a Recorder"},
      {"unknown component type in a reference", recorderWith(R"({"partner": "A:Recordr"})"),
       f + "/partner: unknown component type \"Recordr\" (nearest: \"Recorder\")"},
      {"asset that is not declared", recorderWith(R"({"ease": "Slow"})"),
       f + "/ease: no asset named \"Slow\""},
      {"unknown asset kind", R"({"assets": [{"name": "E", "kind": "curv"}]})",
       "bad.json: at /assets/0/kind: unknown asset kind \"curv\" (nearest: \"curve\")"},
      {"asset declared twice",
       R"({"assets": [{"name": "E", "kind": "curve"}, {"name": "E", "kind": "curve"}]})",
       "bad.json: at /assets/1: a curve named \"E\" is already declared at /assets/0"},
      {"bad asset field",
       R"({"assets": [{"name": "E", "kind": "curve", "fields": {"keys": [{"time": true}]}}]})",
       "bad.json: at /assets/0/fields/keys/0/time: expected a number, got a bool"},
      {"bad rotation", R"({"nodes": [{"name": "A", "rotation": [0, 0, 1]}]})",
       "bad.json: at /nodes/0/rotation: expected [x, y, z, w] or {\"euler\": [x, y, z]}, got an "
       "array"},
  };
  // The line and column are taken out before comparing, so the table need not change with the
  // layout of its texts; another test checks them.
  for (const BadScene& c : cases)
    EXPECT_EQ(withoutPlace(loadErrorOf([&] { readScene(c.text, "bad.json"); })), c.message)
        << c.what;
}

TEST_F(SceneFileTest, SyntaxErrorsAndTooDeepTreesAreRefusedWithTheirPlace) {
  const std::string broken =
      loadErrorOf([] { readScene("{\"nodes\": [\n  {\"name\": }]}", "broken.json"); });
  // rfind with position 0 tests for a prefix. Only the start is compared, since the rest is the
  // parser's own wording. Columns count from 1: in the second line the closing brace, found where
  // a value should be, is the twelfth character.
  EXPECT_EQ(broken.rfind("broken.json: parse error at line 2, column 12: ", 0), 0u) << broken;
  // A syntax error is given before any value that does not fit its field.
  const std::string afterBadValue = loadErrorOf([] {
    readScene(recorderWith(R"({"samples": "many", "curve": {"positions": [[[0, 0 0]]]}})"),
              "broken.json");
  });
  EXPECT_EQ(afterBadValue.rfind("broken.json: parse error at line 1, column ", 0), 0u)
      << afterBadValue;

  // What the parser last read is quoted short.
  const std::string longToken = loadErrorOf(
      [] { readScene("{\"name\": \"" + std::string(100000, 'n') + "\\q\"}", "broken.json"); });
  // Ten characters precede the name, so its 100000 letters end at column 100010, the backslash is
  // at 100011 and the invalid q at 100012.
  EXPECT_EQ(longToken.rfind("broken.json: parse error at line 1, column 100012: ", 0), 0u)
      << longToken.substr(0, 200);
  // The quoted excerpt is 40 characters long: the opening quote mark and 39 letters.
  EXPECT_NE(longToken.find("; last read: '\"" + std::string(39, 'n') + "...'"), std::string::npos)
      << longToken.substr(0, 200);
  EXPECT_LT(longToken.size(), 300u);

  std::string deep = R"({"nodes": [)";
  // Running to <= builds kMaxNodeDepth + 1 nested nodes, one more than the limit allows.
  for (int i = 0; i <= kMaxNodeDepth; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i <= kMaxNodeDepth; ++i) deep += "]}";
  deep += "]}";
  const std::string tooDeep = loadErrorOf([&] { readScene(deep, "deep.json"); });
  EXPECT_EQ(tooDeep.rfind("deep.json: at /nodes/0/children/0/children/0/", 0), 0u)
      << tooDeep.substr(0, 80);
  EXPECT_NE(tooDeep.find(": nodes nest deeper than 1000 levels"), std::string::npos);
}

// Inputs the fuzz target once crashed on: each must now be refused with a LoadError.
TEST_F(SceneFileTest, InputsThatOnceCrashedTheLoaderAreRefusedWithTheirFile) {
  // The whole document is a single number, so the pointer is just "/". The number is refused for
  // its range before anyone asks whether a scene should be an object.
  const struct {
    std::string input;
    std::string message;
  } crashes[] = {
      {"1e390", "fuzz.json: at /: number 1e390 is outside the range of a double"},
  };
  for (const auto& c : crashes)
    EXPECT_EQ(loadErrorOf([&] { readScene(c.input, "fuzz.json"); }), c.message) << c.input;
}

// A value's refusal gives the line and column where the value stands, on
// either reader; a pointer into a deep file is cut as long names are.
TEST_F(SceneFileTest, ValueErrorsGiveTheLineAndColumnBesideThePointer) {
  const std::string plain =
      "{\"nodes\": [\n  {\"name\": \"A\",\n   \"components\": [{\"type\": "
      "\"Recorder\", \"fields\": {\n     \"samples\": \"many\"}}]}]}";
  std::string general = plain;
  general.replace(general.find("\"A\""), 3, "\"\\u0041\"");
  for (const std::string& text : {plain, general})
    EXPECT_EQ(loadErrorOf([&] { readScene(text, "bad.json"); }),
              "bad.json: at /nodes/0/components/0/fields/samples (line 4, column 17): expected an "
              "integer, got a string")
        << text;
  EXPECT_EQ(
      loadErrorOf([] { readScene("{\"nodes\": [{\"name\": \"A\", \"tag\": 7}]}", "b.json"); }),
      "b.json: at /nodes/0/tag (line 1, column 33): expected a string, got an integer");

  std::string deep = R"({"nodes": [)";
  // 200 levels stay well within the depth limit, so what gets refused is the innermost name, which
  // is a number.
  for (int i = 0; i < 200; ++i) deep += R"({"name": "n", "children": [)";
  deep += R"({"name": 1})";
  for (int i = 0; i < 200; ++i) deep += "]}";
  deep += "]}";
  const std::string message = loadErrorOf([&] { readScene(deep, "deep.json"); });
  // The pointer shown has kPointerShown characters before the dots. "/nodes/0" takes 8 of them, so
  // the repeated part is cut to the remaining kPointerShown - 8; substr applies to that part
  // alone.
  const std::string head = "deep.json: at " + std::string("/nodes/0") +
                           [] {
                             std::string p;
                             for (int i = 0; i < 200; ++i) p += "/children/0";
                             return p;
                           }()
                               .substr(0, kPointerShown - 8) +
                           "... (line 1, column ";
  EXPECT_EQ(message.rfind(head, 0), 0u) << message;
  EXPECT_LT(message.size(), 300u);
}

// A NUL byte outside a string is refused where it stands; one in a name is
// quoted as an escape, so the message goes on to the nearest name.
TEST_F(SceneFileTest, NulBytesAreRefusedWithTheirPlaceAndQuotedAsEscapes) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL as a fourth character. Built from a plain literal, the string would
  // end before it and hold just "123".
  EXPECT_EQ(loadErrorOf([] { readScene("123\0"s, "nul.json"); }),
            "nul.json: at line 1, column 4: a NUL byte outside a string");
  EXPECT_EQ(loadErrorOf([] { readScene("{\"nodes\": []}\n \0 garbage"s, "nul.json"); }),
            "nul.json: at line 2, column 2: a NUL byte outside a string");
  EXPECT_EQ(withoutPlace(loadErrorOf([] {
              readScene(R"({"nodes": [{"name": "A", "components": [{"type": "Reco\u0000rder"}]}]})",
                        "nul.json");
            })),
            "nul.json: at /nodes/0/components/0/type: unknown component type \"Reco\\u0000rder\" "
            "(nearest: \"Recorder\")");
}

// Floats a hair from the midpoint between two floats load as from_chars
// reads them into a float; shortest texts, as saved, load to their own bits.
TEST_F(SceneFileTest, FloatFieldsRoundOnceAndSavedFloatsLoadToTheirOwnBits) {
  // Puts each text in the x of one sample and returns the loaded bits in the same order. Going
  // through a double would lose the tiny offsets: 1.00000005960464477539062500001 would become the
  // exact midpoint and fall to 1.0, although it has to round up to 1 + 2^-23.
  const auto loadedXs = [](const std::vector<std::string>& texts) {
    std::string samples;
    for (const std::string& x : texts) samples += (samples.empty() ? "[" : ", [") + x + ", 0, 0]";
    Engine e;
    e.addScene(
        readScene(recorderWith(R"({"curve": {"positions": [[)" + samples + "]]}}"), "floats.json"));
    e.loadScene(0);
    std::vector<std::uint32_t> bits;
    for (const Vec3& p : e.activeScene().find("A")->getComponent<Recorder>()->curve.positions[0])
      bits.push_back(std::bit_cast<std::uint32_t>(p.x));
    return bits;
  };
  const auto bitsOf = [](const std::vector<float>& floats) {
    std::vector<std::uint32_t> bits;
    for (const float f : floats) bits.push_back(std::bit_cast<std::uint32_t>(f));
    return bits;
  };
  // 1 + 2^-24 is the midpoint above 1, and 1 + 3 * 2^-24 the one above the
  // next float: exactly there, ties go to the even float.
  EXPECT_EQ(loadedXs({"1.000000059604644775390625", "1.00000005960464477539062500001",
                      "1.00000005960464477539062499999", "1.000000178813934326171875",
                      "1.00000017881393432617187499999"}),
            bitsOf({1.0f, 1.0f + 0x1p-23f, 1.0f, 1.0f + 0x1p-22f, 1.0f + 0x1p-23f}));

  std::mt19937 g(3);
  std::vector<float> floats;
  std::vector<std::string> saved;
  while (floats.size() < 3000) {
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(g()));
    // Skips before either list grows, so floats and saved stay matched by index.
    if (!std::isfinite(f)) continue;
    floats.push_back(f);
    appendFloat(f, saved.emplace_back());
  }
  EXPECT_EQ(loadedXs(saved), bitsOf(floats));
}

// Floats a hair from a float midpoint round once on every route through a
// JSON tree too: a file that only the general parser reads, a node's pose and
// an array of holders (curve keys), read as part of a plain file.
TEST_F(SceneFileTest, FloatsReadThroughAJsonTreeRoundOnceAsFromChars) {
  // These texts lie so near a midpoint between two floats that reading them as a double first can
  // choose the wrong neighbour. The test checks that each route rounds just once.
  const std::vector<std::string> texts = textsBesideFloatMidpoints();
  // Each text in `item`, "#" standing for its index and "@" for the text.
  const auto joined = [&](const std::string& item) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      std::string one = item;
      one.replace(one.find('#'), 1, std::to_string(i));
      one.replace(one.find('@'), 1, texts[i]);
      out += (i ? ", " : "") + one;
    }
    return out;
  };
  std::string general =
      recorderWith(R"({"curve": {"positions": [[)" + joined("[#, 0, @]") + "]]}}");
  // The escape in the node's name sends the whole file to the general parser, as in the earlier
  // comparison of the two readers.
  general.replace(general.find("\"A\""), 3, "\"\\u0041\"");
  struct Route {
    const char* name;
    std::string scene;
    // Each route reads back the number from where its own scene text put it. std::function is
    // needed because the route for node positions captures the surrounding variables, which a
    // plain function pointer cannot do.
    std::function<std::vector<float>(Scene&)> read;
  };
  const Route routes[] = {
      {"the general parser", general,
       [](Scene& s) {
         std::vector<float> xs;
         for (const Vec3& p : s.find("A")->getComponent<Recorder>()->curve.positions[0])
           xs.push_back(p.z);
         return xs;
       }},
      {"node positions",
       R"({"nodes": [)" + joined(R"({"name": "N#", "position": [0, 0, @]})") + "]}",
       [&](Scene& s) {
         std::vector<float> zs;
         for (std::size_t i = 0; i < texts.size(); ++i)
           zs.push_back(s.find("N" + std::to_string(i))->localPosition().z);
         return zs;
       }},
      {"curve keys",
       R"({"nodes": [], "assets": [{"name": "Ease", "kind": "curve", "fields": {"keys": [)" +
           joined(R"({"time": #, "value": @})") + "]}}]}",
       [](Scene& s) {
         std::vector<float> values;
         for (const Keyframe& k : s.findAsset<Curve>("Ease")->keys) values.push_back(k.value);
         return values;
       }},
  };
  for (const Route& route : routes) {
    Engine e;
    e.addScene(readScene(route.scene, "floats.json"));
    e.loadScene(0);
    std::vector<std::uint32_t> bits;
    for (const float f : route.read(e.activeScene()))
      bits.push_back(std::bit_cast<std::uint32_t>(f));
    EXPECT_EQ(bits, bitsReadOnce(texts)) << route.name;
  }
}

// Gives each test real files in a folder named after the process id, so test processes running at
// the same time do not share one. The folder is made in the constructor and removed with its
// contents in the destructor.
class BuildListTest : public SceneFileTest {
 protected:
  BuildListTest()
      : dir(std::filesystem::temp_directory_path() / ("build_list_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir / "sub");
  }
  ~BuildListTest() override { std::filesystem::remove_all(dir); }
  std::filesystem::path write(const std::string& name, const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. The name may contain "sub/", the one subfolder that
    // exists.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  std::filesystem::path dir;
};

TEST_F(BuildListTest, ListsExpandInPlaceRelativeToTheirFolder) {
  write("a.json", R"({"nodes": []})");
  write("sub/b.json", R"({"name": "Bee"})");
  const auto list = write("list.json", R"({"scenes": ["a.json", "sub/b.json"]})");
  const auto c = write("c.json", "{}");
  // The list expands to its two scenes where it stands, ahead of c.json, which gives three in
  // order. A scene without a "name" takes its file name without the extension, so even "{}" is a
  // valid scene called "c".
  const auto scenes = loadBuildList({list, c});
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[0].name, "a");
  EXPECT_EQ(scenes[1].name, "Bee");
  EXPECT_EQ(scenes[2].name, "c");
}

TEST_F(BuildListTest, BadEntriesNameTheListAndTheirPlace) {
  write("inner.json", R"({"scenes": []})");
  const auto missing = write("missing.json", R"({"scenes": ["nowhere.json"]})");
  const auto nested = write("nested.json", R"({"scenes": ["inner.json"]})");
  EXPECT_EQ(loadErrorOf([&] { loadBuildList({missing}); }),
            missing.string() + ": at /scenes/0: no scene file \"" +
                (dir / "nowhere.json").string() + "\"");
  // inner.json is refused here for being a list inside a list. Passed directly, as below, the same
  // file is an acceptable kind but is refused for naming no scene.
  EXPECT_EQ(loadErrorOf([&] { loadBuildList({nested}); }),
            (dir / "inner.json").string() + ": is a build list where a scene file was expected");
  EXPECT_EQ(loadErrorOf([&] { loadBuildList({dir / "absent.json"}); }),
            (dir / "absent.json").string() + ": cannot be opened (No such file or directory)");
  EXPECT_EQ(loadErrorOf([&] { loadBuildList({dir / "inner.json"}); }),
            (dir / "inner.json").string() + ": at /scenes: the build list names no scene file");
}

// One file named by several entries, however spelled, is read once and
// builds the same scene for each; every entry is still checked.
TEST_F(BuildListTest, AFileNamedManyTimesIsReadOnceAndEveryEntryChecked) {
  write("sub/take.json", R"({"name": "Take", "nodes": [{"name": "N", "position": [1, 2, 3]}]})");
  const auto list = write("list.json", R"({"scenes": ["sub/take.json", "./sub/take.json",
      "sub/../sub/take.json", "sub/take.json"]})");
  // Four entries in the list and one direct path give five sources: repeated names are not merged,
  // and each source must build a full scene in an engine of its own.
  const auto scenes = loadBuildList({list, dir / "sub" / "take.json"});
  ASSERT_EQ(scenes.size(), 5u);
  for (const SceneSource& source : scenes) {
    Engine e;
    e.addScene(source);
    e.loadScene(0);
    EXPECT_EQ(e.activeScene().name(), "Take");
    EXPECT_EQ(e.activeScene().find("N")->localPosition(), Vec3(1, 2, 3));
  }
  // The two valid repeats come first, so the error at index 2 shows that checking goes on after a
  // file that is already known.
  const auto late = write("late.json", R"({"scenes": ["sub/take.json", "sub/take.json", 3]})");
  EXPECT_EQ(loadErrorOf([&] { loadBuildList({late}); }),
            late.string() + ": at /scenes/2: expected a scene file name, got an integer");
}

}  // namespace
}  // namespace engine::testing
