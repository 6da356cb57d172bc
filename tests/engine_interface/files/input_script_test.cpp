/*
 * Checks scripts of timed input actions, from the JSON text to what components see in a frame. A
 * script is read first, which reports mistakes in its structure together with the file name and a
 * JSON pointer; the player system then applies the actions as their frame or clock time comes up.
 * The fixture's scene has a watcher that notes the input state in its update and a Recorder whose
 * fields the "set" action writes. Errors that show up while a frame runs are kept by the player,
 * so the tests must ask for them after stepping.
 */
#include "engine_interface/files/input_script.hpp"

#include <gtest/gtest.h>

#include <bit>

#include "support/engine_fixture.hpp"
#include "support/float_midpoints.hpp"
#include "support/scene_test_types.hpp"

namespace engine::testing {
namespace {

// Notes, each frame, what the input shows.
class InputWatcher : public Component {
 public:
  std::vector<std::string>* notes = nullptr;
  static void reflect(TypeBuilder<InputWatcher>&) {}
  void update() override {
    // Down, held and up are asked for separately, since several can be true in one frame: a key
    // pressed in this frame is both down and held.
    const Input& in = input();
    std::string n = std::to_string(time().frameCount()) + ":";
    for (KeyCode k : {KeyCode::Space, KeyCode::A}) {
      const std::string name(keyName(k));
      if (in.getKeyDown(k)) n += " down " + name;
      if (in.getKey(k)) n += " held " + name;
      if (in.getKeyUp(k)) n += " up " + name;
    }
    if (in.getMouseButtonDown(0)) n += " mouse down";
    if (in.getMouseButton(0)) n += " mouse held";
    if (in.getMouseButtonUp(0)) n += " mouse up";
    n += " at " + formatFloat(in.mousePosition().x) + "," + formatFloat(in.mousePosition().y);
    notes->push_back(n);
  }
};

class InputScriptTest : public EngineFixture {
 protected:
  // The scene test types are registered before the scene is started with a Recorder. With 0.25 s a
  // frame, frame n begins at clock n * 0.25, so times in a script translate easily into frames.
  // The watcher writes into the fixture's own list, which outlives the scene's frames.
  InputScriptTest() {
    registerSceneTestTypes();
    setFrameLength(0.25f);
    startScene([this](Scene& s) {
      s.createNode("Watcher").addComponent<InputWatcher>().notes = &notes;
      s.createNode("R").addComponent<Recorder>();
    });
  }
  // Plays the script for a number of frames, and may be called again with the same script to go on
  // with it. A failure inside a frame does not come out of step(); rethrowFailure throws it here,
  // right after the frame that caused it.
  void run(InputScript& script, int frames) {
    auto& player = engine.system<InputScriptPlayer>();
    player.play(script);
    for (int i = 0; i < frames; ++i) {
      step();
      player.rethrowFailure();
    }
  }
  // The error of reading `text` and running it for `frames` frames.
  std::string errorOf(const std::string& text, int frames = 0) {
    // With 0 frames the script is read and handed to the player but no action is applied, so the
    // error is one found before the first frame. "(ran)" cannot be mistaken for a message, as
    // those begin with the file name.
    try {
      InputScript script = InputScript::read(text, "script.json");
      run(script, frames);
    } catch (const LoadError& e) {
      return e.what();
    }
    return "(ran)";
  }
  std::vector<std::string> notes;
};

TEST_F(InputScriptTest, ActionsApplyBeforeTheirFrameOrOnceTheClockReachesTheirTime) {
  InputScript script = InputScript::read(R"([
    {"frame": 1, "action": "pointer", "position": [10, 20]},
    {"frame": 2, "action": "pressKey", "key": "Space"},
    {"frame": 2, "action": "holdKey", "key": "A"},
    {"time": 1.0, "action": "releaseKey", "key": "A"},
    {"time": 0.7, "action": "pressMouse"},
    {"frame": 5, "action": "releaseMouse"}
  ])",
                                         "keys.json");
  run(script, 5);
  // The clock is 0.5 in frame 2, 0.75 in frame 3 and 1.0 in frame 4, so the action for 0.7 applies
  // in frame 3 and the one for 1.0 in frame 4, although the list has them the other way round.
  // pressKey lets Space go by itself one frame later, while holdKey keeps A down until releaseKey.
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "1: at 10,20",
                       "2: down Space held Space down A held A at 10,20",
                       "3: up Space held A mouse down mouse held at 10,20",
                       "4: up A mouse held at 10,20",
                       "5: mouse up at 10,20",
                   }));
}

TEST_F(InputScriptTest, SetWritesAFieldThroughThePanelBeforeItsFrame) {
  InputScript script = InputScript::read(
      R"([{"frame": 3, "action": "set", "path": "R:Recorder.curve.show.Hips", "value": true}])",
      "set.json");
  const Recorder& r = *scene().find("R")->getComponent<Recorder>();
  run(script, 2);
  // The field is still untouched after frame 2; playing the same script for one more frame applies
  // the action.
  EXPECT_FALSE(r.curve.show.Hips);
  run(script, 1);
  EXPECT_TRUE(r.curve.show.Hips);
}

// A set value a hair from a float midpoint rounds once, as from_chars reads it.
TEST_F(InputScriptTest, SetFloatsRoundOnceAsFromChars) {
  const std::vector<std::string> texts = textsBesideFloatMidpoints();
  std::string actions;
  // Text i is written in frame i + 1, as the second component of size, so one frame per text is
  // enough to test them all in a single script.
  for (std::size_t i = 0; i < texts.size(); ++i)
    actions += std::string(i ? ", " : "") + R"({"frame": )" + std::to_string(i + 1) +
               R"(, "action": "set", "path": "R:Recorder.size", "value": [0, )" + texts[i] + "]}";
  InputScript script = InputScript::read("[" + actions + "]", "set.json");
  const Recorder& r = *scene().find("R")->getComponent<Recorder>();
  std::vector<std::string> wrong;
  for (const std::string& text : texts) {
    run(script, 1);
    // Comparing bits shows a result that is off by a single unit in the last place. Rounding first
    // to double and then to float can give such a result beside a midpoint.
    if (std::bit_cast<std::uint32_t>(r.size.y) != bitsReadOnce(text)) wrong.push_back(text);
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST_F(InputScriptTest, RegisteredActionsReadTheirOwnMembers) {
  // The outer function runs while the script is read and takes the members it knows; the returned
  // one runs when the action is due. It captures text and loud by value because the fields are
  // gone by then.
  registerInputAction("say", [](ActionFields& a) -> InputAction {
    const std::string text = a.text("text");
    const bool loud = a.has("loud");
    return [text, loud](ActionRun& run) { run.engine().log().info(loud ? text + "!" : text); };
  });
  InputScript script =
      InputScript::read(R"([{"frame": 1, "action": "say", "text": "hi", "loud": 1}])", "say.json");
  run(script, 1);
  EXPECT_TRUE(logs.contains("hi!"));
  // A misspelt member is refused on reading, for registered actions as for the built-in ones.
  EXPECT_THROW(InputScript::read(R"([{"frame": 1, "action": "say", "txt": "hi"}])", "say.json"),
               LoadError);
}

TEST_F(InputScriptTest, ErrorsNameTheFileThePointerAndWhatWasWrong) {
  // The cases also fix which mistake is reported first. An unknown key that resembles a known one,
  // such as "kye", comes before the complaint that "key" is missing. "hold" resembles nothing, so
  // the missing "key" is reported instead, and "hold" itself only once "key" is there.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {R"({"frame": 1})", "script.json: at /: expected a list of actions, got an object"},
      {R"([3])", "script.json: at /0: expected an action object, got an integer"},
      {R"([{"action": "pressMouse"}])",
       "script.json: at /0: an action needs either \"frame\" or \"time\""},
      {R"([{"frame": 1, "time": 1, "action": "pressMouse"}])",
       "script.json: at /0: an action needs either \"frame\" or \"time\""},
      {R"([{"frame": 0, "action": "pressMouse"}])",
       "script.json: at /0/frame: frames count from 1, got 0"},
      {R"([{"time": -1, "action": "pressMouse"}])",
       "script.json: at /0/time: expected a clock time of 0 or more seconds"},
      {R"([{"frame": 1}])", "script.json: at /0: an action needs \"action\", its name"},
      {R"([{"frame": 1, "action": "presKey", "key": "A"}])",
       "script.json: at /0/action: unknown action \"presKey\" (nearest: \"pressKey\")"},
      {R"([{"frame": 1, "action": "pressKey", "kye": "A"}])",
       "script.json: at /0/kye: unknown key \"kye\" in a \"pressKey\" action (nearest: \"key\")"},
      {R"([{"frame": 1, "action": "pressKey", "ky": "A", "hold": 2}])",
       "script.json: at /0/ky: unknown key \"ky\" in a \"pressKey\" action (nearest: \"key\")"},
      {R"([{"frame": 1, "action": "pressKey", "hold": 2}])",
       "script.json: at /0: this action needs \"key\""},
      {R"([{"frame": 1, "action": "pressKey", "key": "A", "hold": 2}])",
       "script.json: at /0/hold: unknown key \"hold\" in a \"pressKey\" action"},
      {R"([{"frame": 1, "action": "pressKey", "key": "Spce"}])",
       "script.json: at /0/key: unknown key \"Spce\" (nearest: \"Space\")"},
      {R"([{"frame": 1, "action": "pointer", "position": [1]}])",
       "script.json: at /0/position: expected an array of 2 numbers, got an array"},
      {R"([{"frame": 1, "action": "set", "path": "R:Recorder.samples"}])",
       "script.json: at /0: this action needs \"value\""},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

TEST_F(InputScriptTest, ActionsThatCannotBeAppliedWhenDueNameTheirPlace) {
  // Whether the path of a "set" exists is checked when the action is due, so two frames must run
  // before the second action, at /1, fails. The message then holds the script's place followed by
  // the panel's own message.
  EXPECT_EQ(errorOf(R"([{"frame": 1, "action": "pressMouse"},
                        {"frame": 2, "action": "set", "path": "R:Recorder.smples", "value": 1}])",
                    2),
            "script.json: at /1: R:Recorder.smples: unknown field \"smples\" of Recorder (nearest: "
            "\"samples\")");
  // A value of the wrong type is traced to the member that holds it, /0/value, and not just to the
  // action.
  EXPECT_EQ(
      errorOf(R"([{"frame": 1, "action": "set", "path": "R:Recorder.samples", "value": "x"}])", 1),
      "script.json: at /0/value: expected an integer, got a string");
}

}  // namespace
}  // namespace engine::testing
