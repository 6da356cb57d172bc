/*
 * Reads scene text with `readScene` and checks what comes out of it. One test loads a whole scene
 * and follows it from the trigger through controller and clip to a turned node and an event call.
 * The others give `readScene` a faulty asset and check that the `LoadError` names the file and the
 * JSON path of the bad value. The fixture registers the component types first, because the scene
 * text refers to them by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/scene_file.hpp"
#include "support/engine_fixture.hpp"
#include "support/load_error.hpp"

namespace engine::testing {
namespace {

// Counts the clicks that the door clip's event sends it.
class DoorLatch : public Component {
 public:
  int clicks = 0;
  // The clip's event finds the method by this string, so it must match the event's "method" in the
  // scene text.
  static void reflect(TypeBuilder<DoorLatch>& t) { t.method("click", &DoorLatch::click); }
  // Adds the event's argument rather than one: a single event with `intArg` 2 gives 2, and a
  // repeated one would give 4.
  void click(int count) { clicks += count; }
};

// A hand-built hinge animated by path, with an avatar naming one of its nodes
// as the head, and a controller that opens it on a trigger.
const char* const kDoorScene = R"({
  "name": "Door",
  "assets": [
    {"name": "Swing", "kind": "clip", "fields": {
      "length": 2, "loop": false,
      "tracks": [{"path": "Frame/Leaf", "rotation": {"y": [
        {"time": 0, "value": 0, "inTangent": 45, "outTangent": 45},
        {"time": 2, "value": 90, "inTangent": 45, "outTangent": 45}]}}],
      "events": [{"time": 1, "method": "click", "intArg": 2}]}},
    {"name": "Rig", "kind": "avatar", "fields": {"bones": [{"bone": 10, "node": "Frame/Leaf"}]}},
    {"name": "DoorMachine", "kind": "controller", "fields": {
      "parameters": [{"name": "Open", "type": 3}],
      "layers": [{"states": [{"name": "Shut"}, {"name": "Opening", "clip": "Swing"}],
                  "transitions": [{"from": "*", "to": "Opening",
                                   "conditions": [{"parameter": "Open"}]}]}]}}
  ],
  "nodes": [{
    "name": "Door",
    "components": [
      {"type": "Animator", "fields": {"controller": "DoorMachine", "avatar": "Rig"}},
      {"type": "DoorLatch"}
    ],
    "children": [{"name": "Frame", "children": [{"name": "Leaf", "position": [0.5, 0, 0]}]}]
  }]
})";

class AnimationSceneFileTest : public EngineFixture {
 protected:
  AnimationSceneFileTest() {
    registerBuiltinTypes();
    // `DoorLatch` belongs to this test and is registered beside the built-in types, before any
    // text is read.
    typeOf<DoorLatch>();
  }
};

TEST_F(AnimationSceneFileTest, ClipControllerAndAvatarFromAFileAnimateTheirNodes) {
  engine.addScene(readScene(kDoorScene, "door.json"));
  engine.loadScene(0);
  Node& door = *scene().find("Door");
  Animator& animator = *door.getComponent<Animator>();
  Node& leaf = *scene().find("Door/Frame/Leaf");
  // The avatar's path "Frame/Leaf" starts below the node that carries the Animator.
  EXPECT_EQ(animator.bone(HumanBone::Head).get(), &leaf);
  setFrameLength(0.5f);
  // No trigger is set yet, so the machine stays in its first state, which has no clip.
  step(2);
  EXPECT_EQ(animator.currentState(0).name, "Shut");
  animator.setTrigger("Open");
  step(3);  // the transition, then 1 s of the swing
  EXPECT_EQ(animator.currentState(0).name, "Opening");
  // Both tangents are 45 degrees a second, the slope from 0 to 90 over 2 s, so the curve is a
  // straight line and stands at 45 after 1 s.
  EXPECT_NEAR(eulerAngles(leaf.localRotation()).y, 45.0f, 1e-3f);
  EXPECT_EQ(leaf.localPosition(), Vec3(0.5f, 0, 0));  // no position keys: the rest value
  // Four frames of 0.5 s bring the swing to 3 s, past the clip's 2 s. As it does not loop, the
  // last rotation is held.
  step(4);
  EXPECT_NEAR(eulerAngles(leaf.localRotation()).y, 90.0f, 1e-3f);  // held at the end
  // The event at 1 s has fired once, with nothing added by the time spent past the end.
  EXPECT_EQ(door.getComponent<DoorLatch>()->clicks, 2);
  // The time goes on counting after the pose has stopped at the last key.
  EXPECT_GT(animator.currentState(0).normalizedTime, 1.0f);
}

TEST_F(AnimationSceneFileTest, BoneIdOutsideTheHumanoidRangeIsALoadErrorNamingItsPlace) {
  // The text has no nodes, so the bone id is refused from the asset alone.
  const std::string text = R"({"assets": [{"name": "Rig", "kind": "avatar",
                                 "fields": {"bones": [{"bone": 55, "node": "Head"}]}}]})";
  try {
    readScene(text, "rig.json");
    // Reached when `readScene` returns without throwing. FAIL ends the test here.
    FAIL() << "no error";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("rig.json"), std::string::npos) << what;
    EXPECT_NE(what.find("/assets/0/fields/bones/0/bone"), std::string::npos) << what;
  }
}

TEST_F(AnimationSceneFileTest, TransitionToAMissingStateIsALoadErrorNamingItsPlace) {
  // "Run" is missing from the layer's states, and the path must lead to the "to" field that names
  // it.
  const std::string text = R"({"assets": [{"name": "M", "kind": "controller", "fields": {
      "layers": [{"states": [{"name": "Idle"}],
                  "transitions": [{"from": "Idle", "to": "Run"}]}]}}]})";
  try {
    readScene(text, "machine.json");
    FAIL() << "no error";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("machine.json"), std::string::npos) << what;
    EXPECT_NE(what.find("/assets/0/fields/layers/0/transitions/0/to"), std::string::npos) << what;
    EXPECT_NE(what.find("no state \"Run\""), std::string::npos) << what;
  }
}

// Clip times and values drive key searches, loop counts and event order; ones
// that are not finite are refused where they stand.
TEST_F(AnimationSceneFileTest, ClipTimesAndKeyValuesThatAreNotFiniteAreLoadErrors) {
  // An open fragment that the cases finish with a second key and the closing brackets. Its first
  // key is valid, so the fault is at index 1.
  const std::string keys = R"("tracks": [{"path": "Leaf", "rotation": {"y": [{"time": 0}, )";
  // `fields` is put into the clip's JSON object, `place` is the path below that object, and `got`
  // is the value as the message repeats it. The bad values are strings because JSON has no number
  // for NaN or infinity.
  const struct {
    std::string fields;
    std::string place;
    std::string got;
  } cases[] = {
      {R"("length": "Infinity")", "length", "Infinity"},
      {R"("events": [{"time": "NaN", "method": "click"}])", "events/0/time", "NaN"},
      {keys + R"({"time": "NaN"}]}}])", "tracks/0/rotation/y/1/time", "NaN"},
      {keys + R"({"time": 1, "value": "Infinity"}]}}])", "tracks/0/rotation/y/1/value", "Infinity"},
      {R"("rootMotion": {"turn": [{"time": "-Infinity"}]})", "rootMotion/turn/0/time", "-Infinity"},
  };
  for (const auto& c : cases) {
    const std::string text =
        R"({"assets": [{"name": "Swing", "kind": "clip", "fields": {)" + c.fields + "}}]}";
    try {
      readScene(text, "clip.json");
      // Unlike FAIL, this does not leave the test, so the remaining cases still run.
      ADD_FAILURE() << "loaded " << c.fields;
    } catch (const LoadError& e) {
      // The message is compared in full after `withoutPlace`. The second case expects "clip.json:
      // at /assets/0/fields/events/0/time: expected a finite number, got NaN".
      EXPECT_EQ(withoutPlace(e.what()), "clip.json: at /assets/0/fields/" + c.place +
                                            ": expected a finite number, got " + c.got);
    }
  }
}

}  // namespace
}  // namespace engine::testing
