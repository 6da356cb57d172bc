// The input script's scene actions: move, call, destroy, activate and
// deactivate, enable and disable, play; and reading large scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/input_script.hpp"
#include "support/humanoid_fixture.hpp"

namespace engine::testing {
namespace {

// Notes each call it gets with its argument.
class Callee : public Component {
 public:
  std::vector<std::string> calls;
  static void reflect(TypeBuilder<Callee>& t) {
    // A script can call just the methods listed here, by these names. Their parameter types decide
    // which argument is accepted: none for ping, a number for scale, an integer for count and a
    // string for name.
    t.method("ping", &Callee::ping)
        .method("scale", &Callee::scale)
        .method("count", &Callee::count)
        .method("name", &Callee::name)
        .method("fail", &Callee::fail);
  }
  void ping() { calls.push_back("ping"); }
  void scale(float f) { calls.push_back("scale " + formatFloat(f)); }
  void count(int n) { calls.push_back("count " + std::to_string(n)); }
  void name(const std::string& s) { calls.push_back("name " + s); }
  // Adds nothing to calls, so a faulting call is seen in the log and as a gap in the list.
  void fail() { raiseFault("out of luck"); }
};

// The scene has the humanoid Hero, which carries an Animator and a Callee, and a Prop at (1, 0, 0)
// with a child Leaf one unit above it. The tests change this scene through scripts and then look
// at the nodes.
class SceneActionsTest : public HumanoidFixture {
 protected:
  SceneActionsTest() {
    registerBuiltinTypes();
    // The result is not used. The call makes the type known by name, which scripts need for paths
    // such as "Hero:Callee".
    typeOf<Callee>();
    startHumanoid({}, [this](Node& hero) {
      callee = &hero.addComponent<Callee>();
      Node& prop = hero.scene().createNode("Prop");
      prop.setPosition({1, 0, 0});
      hero.scene().createNode("Leaf", &prop).setLocalPosition({0, 1, 0});
    });
  }
  // Reads the whole script before the first frame, so a script refused on reading changes nothing
  // in the scene. With zero frames it is only read.
  void run(const std::string& text, int frames) {
    InputScript script = InputScript::read(text, "script.json");
    for (int i = 0; i < frames; ++i) {
      // Actions go in before the step, so an action for frame 1 already affects the first frame
      // that runs.
      script.applyDue(engine);
      step();
    }
  }
  // The error of reading `text` and running it for `frames` frames.
  std::string errorOf(const std::string& text, int frames = 0) {
    // Only LoadError is turned into text. Another kind of exception leaves this function and fails
    // the test. "(ran)" stands for no error and matches none of the expected messages.
    try {
      run(text, frames);
    } catch (const LoadError& e) {
      return e.what();
    }
    return "(ran)";
  }
  // The path must exist, as the result of find is dereferenced unchecked. To test that a node is
  // gone, call scene().find and compare with nullptr.
  Node& node(const char* path) { return *scene().find(path); }
  // Belongs to the Hero node, so it must not be used once a script has destroyed Hero.
  Callee* callee = nullptr;
};

TEST_F(SceneActionsTest, MoveSetsWorldOrLocalPoseAsTheHandlesDo) {
  // The first move names no space and so sets a world position. Under the unturned Prop at (1, 0,
  // 0), world (5, 5, 5) becomes local (4, 5, 5).
  run(R"([
    {"frame": 1, "action": "move", "path": "Prop/Leaf", "position": [5, 5, 5]},
    {"frame": 2, "action": "move", "path": "Prop", "position": [2, 0, 0], "space": "local",
     "rotation": {"euler": [0, 90, 0]}, "scale": [2, 2, 2]}
  ])",
      2);
  EXPECT_EQ(node("Prop").localPosition(), Vec3(2, 0, 0));
  EXPECT_EQ(node("Prop").localScale(), Vec3(2, 2, 2));
  // The leaf kept its local pose under the moved, turned and scaled parent.
  EXPECT_EQ(node("Prop/Leaf").localPosition(), Vec3(4, 5, 5));
  // Scale 2 makes the local (4, 5, 5) into (8, 10, 10), the quarter turn about y gives (10, 10,
  // -8), and Prop's (2, 0, 0) brings it to (12, 10, -8). The turn is computed in floats, hence the
  // tolerance.
  EXPECT_NEAR(node("Prop/Leaf").position().x, 12, 1e-4);
  EXPECT_NEAR(node("Prop/Leaf").position().z, -8, 1e-4);
}

TEST_F(SceneActionsTest, PathsPickTheNthOfSameNamedSiblings) {
  // A second Leaf under the same parent. The index in a path counts from 0, so this one is
  // Leaf[1].
  const Node& second = scene().createNode("Leaf", &node("Prop"));
  run(R"([
    {"frame": 1, "action": "move", "path": "Prop/Leaf[1]", "position": [0, 0, 7], "space": "local"},
    {"frame": 1, "action": "deactivate", "path": "Prop/Leaf[1]"}
  ])",
      1);
  EXPECT_EQ(second.localPosition(), Vec3(0, 0, 7));
  EXPECT_FALSE(second.activeSelf());
  // Without an index the path means the first sibling, which neither action may have touched.
  EXPECT_EQ(node("Prop/Leaf").localPosition(), Vec3(0, 1, 0));
  // There are two leaves, so index 2 is one past the end. The scene is searched only when the
  // action is due, so one frame has to run to get the error.
  EXPECT_EQ(errorOf(R"([{"frame": 1, "action": "activate", "path": "Prop/Leaf[2]"}])", 1),
            "script.json: at /0: no node \"Prop/Leaf[2]\" in scene 'Test' (nearest: "
            "\"Prop/Leaf[0]\")");
}

TEST_F(SceneActionsTest, CallRunsAPublicMethodWithItsArgument) {
  // Actions of one frame run in the order in which the script lists them, as the order of the
  // calls below shows.
  run(R"([
    {"frame": 1, "action": "call", "path": "Hero:Callee", "method": "ping"},
    {"frame": 1, "action": "call", "path": "Hero:Callee", "method": "scale", "argument": 2.5},
    {"frame": 2, "action": "call", "path": "Hero:Callee", "method": "count", "argument": 7},
    {"frame": 2, "action": "call", "path": "Hero:Callee", "method": "name", "argument": "Ann"},
    {"frame": 3, "action": "call", "path": "Hero:Callee", "method": "fail"},
    {"frame": 4, "action": "call", "path": "Hero:Callee", "method": "ping"}
  ])",
      4);
  EXPECT_EQ(callee->calls,
            (std::vector<std::string>{"ping", "scale 2.5", "count 7", "name Ann", "ping"}));
  // The faulting method was the component's fault: logged, and the run went on.
  EXPECT_EQ(logs.lines(LogLevel::Error),
            (std::vector<std::string>{"Fault in Callee.fail on \"Hero\": out of luck"}));
}

TEST_F(SceneActionsTest, NodesAndComponentsSwitchOnAndOffAndGo) {
  // The script is read here and not through run(), because the test looks at the scene between the
  // frames.
  InputScript script = InputScript::read(R"([
    {"frame": 1, "action": "deactivate", "path": "Prop"},
    {"frame": 1, "action": "disable", "path": "Hero:Animator"},
    {"frame": 2, "action": "activate", "path": "Prop"},
    {"frame": 3, "action": "destroy", "path": "Prop/Leaf"},
    {"frame": 3, "action": "enable", "path": "Hero:Animator"}
  ])",
                                         "script.json");
  // One turn of the loop in run(): due actions first, then the frame.
  const auto frame = [&] {
    script.applyDue(engine);
    step();
  };
  frame();
  EXPECT_FALSE(node("Prop").activeSelf());
  // Leaf was not switched off itself. It is inactive only because its parent is, and it comes back
  // with the parent in frame 2.
  EXPECT_FALSE(node("Prop/Leaf").activeInHierarchy());
  EXPECT_FALSE(animator->enabled());
  frame();
  EXPECT_TRUE(node("Prop").activeSelf());
  EXPECT_TRUE(node("Prop/Leaf").activeInHierarchy());
  // Activating Prop in frame 2 has no effect on the animator, which waits for its own enable
  // action in frame 3.
  EXPECT_FALSE(animator->enabled());
  frame();
  // Looked up after the frame has run. Destroying the child leaves its parent in place.
  EXPECT_EQ(scene().find("Prop/Leaf"), nullptr);
  EXPECT_NE(scene().find("Prop"), nullptr);
  EXPECT_TRUE(animator->enabled());
}

TEST_F(SceneActionsTest, PlayStartsAStateAtANormalizedTime) {
  run(R"([{"frame": 2, "action": "play", "path": "Hero:Animator", "state": "Idle", "layer": 0,
           "normalizedTime": 0.5}])",
      2);
  EXPECT_EQ(animator->currentState(0).name, "Idle");
  // The frame in which the action is applied may also move the state on a little from 0.5, hence
  // the wide tolerance.
  EXPECT_NEAR(animator->currentState(0).normalizedTime, 0.5, 0.05);
}

TEST_F(SceneActionsTest, BadActionsAreRefusedWithTheirPlace) {
  struct Case {
    const char* script;
    // Zero frames only reads the script, so those errors must come from reading alone. One frame
    // is for errors that depend on the scene, such as a missing node, state or layer. A reading
    // error that came only when due would give "(ran)" here.
    int frames;
    // Part of the expected error. Some rows give just the place, such as "at /0/layer: ", and
    // leave the wording after it open.
    const char* message;
  };
  const std::vector<Case> cases{
      // Checked when the script is read.
      {R"([{"frame": 1, "action": "move", "path": "Prop"}])", 0,
       "at /0/path: a \"move\" action needs \"position\", \"rotation\" or \"scale\""},
      {R"([{"frame": 1, "action": "move", "path": "Prop", "position": [1, 2]}])", 0,
       "at /0/position: "},
      {R"([{"frame": 1, "action": "move", "path": "Prop", "position": [1, 2, 3], "space": "wrld"}])",
       0, "at /0/space: expected \"world\" or \"local\", got \"wrld\""},
      {R"([{"frame": 1, "action": "move", "path": "Prop", "scale": [1, 1, 1], "speed": 2}])", 0,
       "unknown key \"speed\""},
      {R"([{"frame": 1, "action": "call", "path": "Hero", "method": "ping"}])", 0,
       "at /0/path: expected a component path \"node/path:Type\", got \"Hero\""},
      {R"([{"frame": 1, "action": "call", "path": "Hero:Calee", "method": "ping"}])", 0,
       "unknown component type \"Calee\" (nearest: \"Callee\")"},
      {R"([{"frame": 1, "action": "call", "path": "Hero:Callee", "method": "pong"}])", 0,
       "at /0/method: Callee has no public method \"pong\" (nearest: \"ping\")"},
      {R"([{"frame": 1, "action": "call", "path": "Hero:Callee", "method": "ping", "argument": 1}])",
       0, "at /0/argument: method \"ping\" takes no argument"},
      {R"([{"frame": 1, "action": "call", "path": "Hero:Callee", "method": "count", "argument": 1.5}])",
       0, "at /0/argument: method \"count\" takes an integer"},
      {R"([{"frame": 1, "action": "call", "path": "Hero:Callee", "method": "name", "argument": 3}])",
       0, "at /0/argument: method \"name\" takes a string"},
      {R"([{"frame": 1, "action": "play", "path": "Hero:Callee", "state": "Idle"}])", 0,
       "at /0/path: expected a path to Animator, got one to Callee"},
      {R"([{"frame": 1, "action": "play", "path": "Hero:Animator", "state": "Idle", "layer": -2}])",
       0, "at /0/layer: "},
      {R"([{"frame": 1, "action": "enable", "path": "Hero"}])", 0, "at /0/path: "},
      // Checked when the action is due.
      {R"([{"frame": 1, "action": "activate", "path": "Prob"}])", 1,
       "at /0: no node \"Prob\" in scene 'Test' (nearest: \"Prop\")"},
      {R"([{"frame": 1, "action": "disable", "path": "Prop:Animator"}])", 1,
       "at /0: node \"Prop\" has no Animator component"},
      {R"([{"frame": 1, "action": "play", "path": "Hero:Animator", "state": "Idel"}])", 1,
       "at /0: no state \"Idel\" (nearest: \"Idle\")"},
      {R"([{"frame": 1, "action": "play", "path": "Hero:Animator", "state": "Idle", "layer": 3}])",
       1, "at /0: layer 3 outside the 1 layers of the animator"},
  };
  for (const Case& c : cases) {
    const std::string error = errorOf(c.script, c.frames);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.script << "\n" << error;
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the error begins with the script's name.
    EXPECT_EQ(error.rfind("script.json: ", 0), 0u) << error;
  }
}

TEST_F(SceneActionsTest, ANodeDestroyedBeforeItsActionIsDueEndsTheRun) {
  // Both actions are due in the same frame and run in order. Destroying Prop takes Leaf along, so
  // the move meets a destroyed node. The place /1 is the second action, counted from 0.
  EXPECT_EQ(errorOf(R"([{"frame": 1, "action": "destroy", "path": "Prop"},
                        {"frame": 1, "action": "move", "path": "Prop/Leaf", "scale": [1, 1, 1]}])",
                    1),
            "script.json: at /1: node \"Prop/Leaf\" has been destroyed");
  // Here frames pass between the two actions. Hero has left the scene by then, so the error says
  // that no such node exists. Only the first 43 characters are compared, which end at "in scene"
  // and leave out what follows.
  EXPECT_EQ(errorOf(R"([{"frame": 2, "action": "destroy", "path": "Hero"},
                        {"frame": 4, "action": "call", "path": "Hero:Callee", "method": "ping"}])",
                    4)
                .substr(0, 43),
            "script.json: at /1: no node \"Hero\" in scene");
}

// Reading is linear in the script's size: each step is visited once when
// read and once when due, and a long action name is quoted cut short. (The
// speed itself is measured in bench/input_script_bench.cpp.)
TEST_F(SceneActionsTest, LargeScriptsLoadWholeAndLongNamesAreCutInMessages) {
  std::string text = "[";
  constexpr int kActions = 20000;
  // The frame numbers go 1, 2, 3, 1, 2, 3 and so on, so the script is not sorted by frame. Frames
  // 1 and 2 get 6667 calls each and frame 3 gets 6666, which makes 20000 in the three frames run.
  for (int i = 0; i < kActions; ++i)
    text += std::string(i ? "," : "") + R"({"frame": )" + std::to_string(1 + i % 3) +
            R"(, "action": "call", "path": "Hero:Callee", "method": "ping"})";
  run(text + "]", 3);
  // An exact count shows that no action was skipped and none ran twice.
  EXPECT_EQ(callee->calls.size(), static_cast<std::size_t>(kActions));

  const std::string longName(200000, 'x');
  const std::string error = errorOf(R"([{"frame": 1, "action": ")" + longName + R"("}])");
  // Forty characters of the name are kept, followed by three dots.
  EXPECT_NE(error.find("unknown action \"" + std::string(40, 'x') + "...\" (nearest: "),
            std::string::npos)
      << error.substr(0, 200);
  // The name has 200000 characters, so quoting it whole anywhere in the message would break this
  // limit.
  EXPECT_LT(error.size(), 200u);
}

}  // namespace
}  // namespace engine::testing
