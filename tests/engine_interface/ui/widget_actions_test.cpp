// The input script's click, slider and dropdown actions.
#include "engine_interface/ui/widget_actions.hpp"

#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/ui/widgets.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// Notes each call with the frame it came in.
class ScriptedListener : public Component {
 public:
  static void reflect(TypeBuilder<ScriptedListener>& t) {
    // The bindings below refer to these methods by name, so a method has to be listed here to be
    // called.
    t.method("pressed", &ScriptedListener::pressed).method("changed", &ScriptedListener::changed);
  }
  std::vector<std::string> calls;
  // The frame number lets the tests check when a widget called as well as that it did.
  void pressed() { calls.push_back("pressed @" + std::to_string(time().frameCount())); }
  // Slider and dropdown both report through this method, so a dropdown's chosen index also arrives
  // as a float: index 2 is noted as "changed 2".
  void changed(float v) {
    calls.push_back("changed " + formatFloat(v) + " @" + std::to_string(time().frameCount()));
  }
};

class WidgetActionsTest : public testing::EngineFixture {
 protected:
  WidgetActionsTest() {
    // Makes the click, slider and dropdown actions known to the script reader, so it has to come
    // before a test reads a script.
    registerWidgetInputActions();
    startScene([this](Scene& s) {
      // Created before the widgets, because their bindings take a pointer to it.
      listener = &s.createNode("Game").addComponent<ScriptedListener>();
      Node& ui = s.createNode("UI");
      auto& button = s.createNode("Play", &ui).addComponent<Button>();
      // pressed() takes no argument, so the argument values in the binding are left at zero and
      // empty.
      button.onClick = {MethodBinding{listener, "pressed", 0, 0, ""}};
      auto& slider = s.createNode("Speed", &ui).addComponent<Slider>();
      // The upper limit matters to the first test, whose script asks for 12.
      slider.setMaxValue(10);
      slider.onValueChanged = {ChangeBinding{listener, "changed"}};
      auto& dropdown = s.createNode("Camera", &ui).addComponent<Dropdown>();
      dropdown.options = {"a", "b", "c"};
      dropdown.onValueChanged = {ChangeBinding{listener, "changed"}};
      // An inactive button, so that a script can aim a click at one.
      s.createNode("Hidden", &ui).addComponent<Button>().node().setActive(false);
    });
  }
  // The player applies the script during the steps, so the caller's script has to live until this
  // returns.
  void run(InputScript& script, int frames) {
    auto& player = engine.system<InputScriptPlayer>();
    player.play(script);
    for (int i = 0; i < frames; ++i) {
      step();
      // A failure inside a frame is held by the player and does not come out of step(). Asking
      // after each frame throws it at once, before another frame runs.
      player.rethrowFailure();
    }
  }
  ScriptedListener* listener = nullptr;
};

TEST_F(WidgetActionsTest, ScriptClicksSetsAndChoosesInTheFramesItNames) {
  InputScript script = InputScript::read(R"([
    {"frame": 2, "action": "click", "path": "UI/Play"},
    {"frame": 2, "action": "click", "path": "UI/Hidden"},
    {"frame": 3, "action": "slider", "path": "UI/Speed", "value": 12},
    {"frame": 4, "action": "dropdown", "path": "UI/Camera", "index": 2}
  ])",
                                         "input.json");
  // One frame more than the script names, so an action that was applied again afterwards would add
  // a call.
  run(script, 5);
  // The slider's 12 is held to its maximum and reported as 10. The click on the inactive button is
  // accepted without an error and adds no call.
  EXPECT_EQ(listener->calls,
            (std::vector<std::string>{"pressed @2", "changed 10 @3", "changed 2 @4"}));
}

TEST_F(WidgetActionsTest, WrongPathsAndKindsAreBadScripts) {
  struct Case {
    const char* script;
    // Part of the expected error. The last row gives only the place of the index, since 1.5 cannot
    // choose an option.
    const char* message;
  };
  const std::vector<Case> cases{
      {R"([{"frame": 1, "action": "click", "path": "UI/Nope"}])",
       "input.json: at /0: no node \"UI/Nope\" in scene 'Test'"},
      {R"([{"frame": 1, "action": "click", "path": "UI/Speed"}])",
       "input.json: at /0: node \"UI/Speed\" has no Button"},
      {R"([{"frame": 1, "action": "dropdown", "path": "UI/Camera", "index": 1.5}])", "/0/index"},
  };
  for (const Case& c : cases) {
    try {
      // Reading and running both happen inside the try, so a script may be refused at either
      // point.
      InputScript script = InputScript::read(c.script, "input.json");
      run(script, 1);
      // Reached only if nothing was thrown. It names the accepted script and lets the remaining
      // cases run.
      ADD_FAILURE() << "accepted " << c.script;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
