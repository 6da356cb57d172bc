// Readings by path: node state, component state, the animator's live state,
// renderers and debug lines, and the errors for paths that name nothing.
#include "engine_interface/tooling/readings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/builtin_types.hpp"
#include "engine_interface/files/panel.hpp"
#include "engine_interface/services/debug_lines.hpp"
#include "engine_interface/services/rendering.hpp"
#include "support/humanoid_fixture.hpp"

namespace engine::testing {
namespace {

// Builds one scene with known poses, colours and materials, runs a frame, and then asks for single
// values by path, comparing the JSON that comes back. A path names a node, optionally a component
// after a colon, and then the reading, with further parts stepping into lists and objects. Paths
// starting with @ ask the engine itself. The scene is shared by the tests of good paths and of
// wrong ones, so its names also appear in the expected error messages.
class ReadingsTest : public HumanoidFixture {
 protected:
  ReadingsTest() {
    registerBuiltinTypes();
    startHumanoid({}, [](Node& hero) {
      Scene& s = hero.scene();
      Node& prop = s.createNode("Prop");
      prop.setLocalPosition({1, 2, 3});
      prop.setLocalEulerAngles({0, 90, 0});
      prop.setLocalScale({2, 2, 2});
      s.createNode("A", &prop);
      // An inactive child still counts as a child, so childCount is 2 and the children list
      // includes B.
      s.createNode("B", &prop).setActive(false);
      auto& line = prop.addComponent<LineRenderer>();
      line.startColor = {1, 0, 0, 1};
      // Switched off so that the enabled reading has to return false, which a fixed answer of true
      // would miss.
      line.setEnabled(false);
      Material& red = s.addAsset<Material>("Red");
      prop.addComponent<MeshRenderer>().setMaterial(&red);
      Node& row = s.createNode("Row");
      s.createNode("Button", &row);
      // Shares its name with the node before it, so paths reach it as Row/Button[1]. Its different
      // position shows which of the two was read.
      Node& second = s.createNode("Button", &row);
      second.setLocalPosition({0, 1, 0});
      second.addComponent<MeshRenderer>().setMaterial(&red);
    });
    // The animator needs a frame with an IK pass before its root and body readings are more than
    // null.
    step();
  }
  Json read(const std::string& path) { return readValue(engine, path); }
  // Only PanelError counts as a refused path. "(read)" means that the path gave a value and
  // matches none of the expected messages.
  std::string errorOf(const std::string& path) {
    try {
      read(path);
    } catch (const PanelError& e) {
      return e.what();
    }
    return "(read)";
  }
};

TEST_F(ReadingsTest, NodeStateReadsInTheSceneFileForms) {
  struct Case {
    const char* path;
    Json expected;
  };
  // World and local position agree for Prop because it has no parent. Prop/A was given no position
  // of its own, so its world position is Prop's. List indices count from 0, which makes children.1
  // the second child. An asset such as a material reads as its name.
  const std::vector<Case> cases{
      {"Prop.position", Json::array({1, 2, 3})},
      {"Prop.localPosition", Json::array({1, 2, 3})},
      {"Prop.localEulerAngles", Json::array({0, 90, 0})},
      {"Prop.localScale", Json::array({2, 2, 2})},
      {"Prop.active", true},
      {"Prop/B.active", false},
      {"Prop/B.activeInHierarchy", false},
      {"Prop.childCount", 2},
      {"Prop.children", Json::array({"A", "B"})},
      {"Prop.children.1", "B"},
      {"Prop/A.position", Json::array({1, 2, 3})},
      {"Row/Button.localPosition", Json::array({0, 0, 0})},
      {"Row/Button[1].localPosition", Json::array({0, 1, 0})},
      {"Row/Button[1]:MeshRenderer.material", "Red"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.path), c.expected) << c.path;
  const Json rotation = read("Prop.rotation");
  // ASSERT stops the test when the size is wrong, before the next line indexes the list.
  ASSERT_EQ(rotation.size(), 4u);
  // A quarter turn about y has a quaternion y part of sin 45°, the square root of 0.5, about
  // 0.7071. It stands at index 1.
  EXPECT_NEAR(rotation[1].get<double>(), std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(read("Prop.eulerAngles")[1].get<double>(), 90, 1e-4);
}

TEST_F(ReadingsTest, ComponentAndAnimatorStateReadLive) {
  // No frame runs between these three calls and the readings, so the readings must reflect the
  // current state and not one kept from the last frame. A weight of 0.25 is exact as a float, so
  // it can be compared for equality.
  animator->setIkPositionWeight(AvatarIKGoal::LeftHand, 0.25f);
  animator->setBool("Walking", true);
  engine.system<DebugLines>().draw({0, 0, 0}, {0, 1, 0}, {0, 1, 0, 1});
  EXPECT_EQ(read("Prop:LineRenderer.enabled"), false);
  EXPECT_EQ(read("Prop:LineRenderer.startColor"), Json::array({1, 0, 0, 1}));
  EXPECT_EQ(read("Prop:MeshRenderer.material"), "Red");
  EXPECT_EQ(read("Hero:Animator.enabled"), true);
  EXPECT_EQ(read("Hero:Animator.speed"), 1);  // a field, as the panel reads it
  EXPECT_EQ(read("Hero:Animator.parameters"), Json({{"Walking", true}}));
  EXPECT_EQ(read("Hero:Animator.layers.0.state"), "Walk");
  EXPECT_EQ(read("Hero:Animator.ik.LeftHand.positionWeight"), 0.25);
  EXPECT_EQ(read("Hero:Animator.root.position"), read("Hero.position"));
  // Nothing moved the body in the IK pass here, so its position is that of the hips.
  EXPECT_EQ(read("Hero:Animator.body.position"), read("Hero/Hips.position"));
  EXPECT_EQ(read("Hero:Animator.hints.LeftKnee.weight"), 0);
  EXPECT_EQ(read("@debugLines.0.to"), Json::array({0, 1, 0}));
  EXPECT_EQ(read("@debugLines").size(), 1u);
}

// Places the body in the IK pass and moves it again late in the frame.
class BodyPlacer : public Component {
 public:
  static void reflect(TypeBuilder<BodyPlacer>&) {}
  // Runs before lateUpdate in a frame. The heights 2 and 3 differ so that a reading tells which of
  // the two moments it shows.
  void onIkPass(int) override { node().getComponent<Animator>()->setBodyPosition({0, 2, 0}); }
  void lateUpdate() override { node().getComponent<Animator>()->setBodyPosition({0, 3, 0}); }
};

// Starts the scene inside the helper and not in a constructor, because each test chooses whether
// the animator has an IK layer.
class IkPassReadingsTest : public HumanoidFixture {
 protected:
  // The body reading after one frame, with or without an IK layer.
  Json bodyAfterOneFrame(bool ikPass) {
    Setup setup;
    setup.ikPass = ikPass;
    startHumanoid(setup, [](Node& hero) { hero.addComponent<BodyPlacer>(); });
    // Before the first frame there has been no pass, so the reading is null even when an IK layer
    // exists.
    EXPECT_EQ(readValue(engine, "Hero:Animator.body"), Json()) << "before the first pass";
    step();
    // The late move reaches the hips with or without an IK layer. The body reading must differ
    // from this to show that it was kept from the pass.
    EXPECT_EQ(readValue(engine, "Hero/Hips.position"), Json::array({0, 3, 0}));
    return readValue(engine, "Hero:Animator.body");
  }
};

TEST_F(IkPassReadingsTest, RootAndBodyReadAsTheLastIkPassLeftThem) {
  // The pass set height 2 and lateUpdate then set 3. The reading stays at 2.
  EXPECT_EQ(bodyAfterOneFrame(true)["position"], Json::array({0, 2, 0}));
  EXPECT_EQ(readValue(engine, "Hero:Animator.root.position"), readValue(engine, "Hero.position"));
}

TEST_F(IkPassReadingsTest, RootAndBodyAreNullWithoutAnIkPass) {
  // Without an IK layer onIkPass is not called, so there is nothing to keep, although lateUpdate
  // did move the body.
  EXPECT_EQ(bodyAfterOneFrame(false), Json());
  EXPECT_EQ(readValue(engine, "Hero:Animator.root"), Json());
}

TEST_F(ReadingsTest, PathsThatNameNothingSayWhatIsNearest) {
  struct Case {
    const char* path;
    const char* message;
  };
  // Each row breaks one part of a path: the node, the component type, the reading, or a step into
  // a value. A position is a list, so it takes an index and not the letter x. A suggestion for a
  // node keeps the sibling index, as in Row/Button[1].
  const std::vector<Case> cases{
      {"Prop.postion", "Prop.postion: a node has no reading \"postion\" (nearest: \"position\")"},
      {"Prob.position", "Prob.position: no node \"Prob\" in scene 'Test' (nearest: \"Prop\")"},
      {"Prop", "Prop: expected \"node/path.reading\" or \"node/path:Type.field\""},
      {"Prop.children.2", "\"2\" is not an index of Prop.children, a list of length 2"},
      {"Prop.position.x", "\"x\" is not an index of Prop.position, a list of length 3"},
      {"Prop.active.x", "Prop.active has no part \"x\""},
      {"Hero:Animator.layer",
       "unknown field or reading \"layer\" of Animator (nearest: \"layers\")"},
      {"Hero:Animator.ik.LeftHnd", "Animator.ik has no \"LeftHnd\" (nearest: \"LeftHand\")"},
      {"Hero:Animatr.speed", "unknown component type \"Animatr\" (nearest: \"Animator\")"},
      {"Prop:Animator.layers", "node \"Prop\" has no Animator component"},
      {"@debugLine", "unknown engine reading \"debugLine\" (nearest: \"debugLines\")"},
      {"Row/Buton[1].position",
       "no node \"Row/Buton[1]\" in scene 'Test' (nearest: \"Row/Button[1]\")"},
  };
  for (const Case& c : cases) {
    const std::string error = errorOf(c.path);
    // A search within the text lets a row give only the part it cares about. The path and the full
    // error are printed when it is not found.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.path << "\n" << error;
  }
}

}  // namespace
}  // namespace engine::testing
