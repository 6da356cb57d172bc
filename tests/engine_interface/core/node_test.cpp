// Transforms, hierarchy and component lookup of scene nodes.
#include <cmath>
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "support/engine_fixture.hpp"
#include "support/vector_expect.hpp"

namespace engine {
namespace {

using engine::testing::expectNear;

class NodeTest : public testing::EngineFixture {
 protected:
  NodeTest() { startScene(); }
  Node& make(const char* name, Node* parent = nullptr) { return scene().createNode(name, parent); }
};

TEST_F(NodeTest, WorldAndLocalRoundTripUnderRotatedScaledParents) {
  Node& a = make("a");
  a.setLocalPosition({1, 2, 3});
  a.setLocalEulerAngles({0, 90, 0});
  a.setLocalScale({2, 2, 2});
  Node& b = make("b", &a);
  b.setLocalPosition({0, 0, 1});
  b.setLocalEulerAngles({30, 0, 0});
  b.setLocalScale({1, 3, 1});
  Node& c = make("c", &b);

  // +Z of a points along world +X; a scale of 2 doubles the offset.
  expectNear(b.position(), {3, 2, 3});
  c.setPosition({5, -1, 7});
  expectNear(c.position(), {5, -1, 7});
  const Quat target = euler(10, 20, 30);
  c.setRotation(target);
  EXPECT_TRUE(approxEqual(c.rotation(), target));
  expectNear(b.inverseTransformPoint(b.transformPoint({0.5f, -2, 4})), {0.5f, -2, 4});
  expectNear(a.transformVector({0, 0, 1}), {2, 0, 0});
  expectNear(a.transformDirection({0, 0, 1}), {1, 0, 0});
}

// A world write leaves the node's own pose composed and its subtree to follow;
// a rotation written in world space is normalised, and one that is zero, not
// finite or far from unit length lands as the sanitised rotation would.
TEST_F(NodeTest, WorldWritesUnderARotatedParentMoveTheSubtreeAndSanitiseTheRotation) {
  Node& parent = make("parent");
  parent.setLocalPosition({1, 0, 0});
  parent.setLocalEulerAngles({0, 90, 0});
  Node& node = make("node", &parent);
  Node& child = make("child", &node);
  child.setLocalPosition({0, 0, 1});
  expectNear(child.position(), {2, 0, 0});
  node.setPosition({0, 5, 0});
  expectNear(node.position(), {0, 5, 0});
  expectNear(child.position(), {1, 5, 0});

  const float nan = std::nanf("");
  const struct {
    Quat written;
    Quat world;
  } cases[] = {
      {quat(0, 0, 0, 0), identity()},       {quat(nan, 0, 0, 1), identity()},
      {quat(0, 0, 0, 1e30f), identity()},   {quat(0, 1e-30f, 0, 0), quat(0, 1, 0, 0)},
      {quat(0, 2, 0, 0), quat(0, 1, 0, 0)}, {euler(10, 20, 30), euler(10, 20, 30)},
  };
  for (const auto& c : cases) {
    node.setRotation(c.written);
    EXPECT_TRUE(approxEqual(node.rotation(), c.world)) << c.written.x << " " << c.written.w;
    const Quat local = node.localRotation();
    EXPECT_NEAR(dot(local, local), 1.0f, 1e-6f);
    expectNear(child.position(), node.position() + rotate(c.world, Vec3(0, 0, 1)));
  }
}

// Writing position and rotation together lands on the same bits as writing
// them one after the other, whether the node was clean or dirty and whatever
// the parent's scale (unit, uneven, or zero on one axis).
TEST_F(NodeTest, APoseWrittenTogetherMatchesOneWrittenInTurn) {
  const Vec3 scales[] = {{1, 1, 1}, {2, 0.5f, 3}, {1, 0, 1}};
  for (const Vec3 scale : scales) {
    for (const bool dirty : {false, true}) {
      Node& parent = make("parent");
      parent.setLocalPosition({1, -2, 0.5f});
      parent.setLocalEulerAngles({15, 40, -70});
      parent.setLocalScale(scale);
      Node& together = make("together", &parent);
      Node& inTurn = make("inTurn", &parent);
      for (Node* n : {&together, &inTurn}) {
        n->setLocalPosition({0.3f, 0.1f, -0.2f});
        n->setLocalScale({1, 2, 1});
        if (!dirty) n->position();
      }
      const Vec3 p{4, 5, -6};
      const Quat q = euler(-20, 35, 80);
      together.setPositionAndRotation(p, q);
      inTurn.setPosition(p);
      inTurn.setRotation(q);
      const auto bits = [](const auto& v) { return std::vector<float>(&v[0], &v[0] + v.length()); };
      EXPECT_EQ(bits(together.localPosition()), bits(inTurn.localPosition()));
      EXPECT_EQ(bits(together.localRotation()), bits(inTurn.localRotation()));
      EXPECT_EQ(bits(together.position()), bits(inTurn.position()));
      EXPECT_EQ(bits(together.rotation()), bits(inTurn.rotation()));
      EXPECT_EQ(bits(together.lossyScale()), bits(inTurn.lossyScale()));
    }
  }
}

TEST_F(NodeTest, MovingAParentMovesOnlyItsSubtree) {
  Node& root = make("root");
  Node& child = make("child", &root);
  Node& other = make("other");
  child.setLocalPosition({0, 1, 0});
  expectNear(child.position(), {0, 1, 0});
  root.setPosition({10, 0, 0});
  expectNear(child.position(), {10, 1, 0});
  expectNear(other.position(), {0, 0, 0});
}

TEST_F(NodeTest, LocalEulerAnglesKeepTheValueSetSoSpinsPassNinety) {
  Node& n = make("n");
  for (int i = 1; i <= 120; ++i) {
    Vec3 e = n.localEulerAngles();
    e.x += 1;
    n.setLocalEulerAngles(e);
  }
  EXPECT_FLOAT_EQ(n.localEulerAngles().x, 120);
  n.setLocalRotation(n.localRotation());  // a rotation write drops the kept value
  const Vec3 e = n.localEulerAngles();
  EXPECT_TRUE(approxEqual(euler(e), euler(120, 0, 0)));
  EXPECT_GE(e.x, 0);
  EXPECT_LT(e.x, 360);
}

TEST_F(NodeTest, ReparentKeepsOrDropsTheWorldPose) {
  Node& p = make("p");
  p.setPosition({5, 0, 0});
  p.setLocalEulerAngles({0, 90, 0});
  p.setLocalScale({2, 2, 2});
  Node& n = make("n");
  n.setPosition({1, 1, 1});
  n.setParent(&p, true);
  expectNear(n.position(), {1, 1, 1});
  expectNear(n.lossyScale(), {1, 1, 1});
  EXPECT_EQ(p.childCount(), 1);
  n.setParent(nullptr, false);
  EXPECT_EQ(n.parent(), nullptr);
  expectNear(n.position(), n.localPosition());
  EXPECT_THROW(p.setParent(&p), Fault);
}

TEST_F(NodeTest, LookAtTurnsForwardAndIgnoresAZeroDirection) {
  Node& n = make("n");
  n.setPosition({1, 0, 0});
  n.lookAt(Vec3(1, 0, 5));
  expectNear(n.forward(), {0, 0, 1});
  n.lookAt(Vec3(-3, 0, 0));
  expectNear(n.forward(), {-1, 0, 0});
  n.lookAt(Vec3(1, 0, 0));
  expectNear(n.forward(), {-1, 0, 0});
}

TEST_F(NodeTest, RotateAboutSelfAndWorldAxes) {
  Node& n = make("n");
  n.setLocalEulerAngles({0, 90, 0});
  n.rotate(Vec3(1, 0, 0), 90, Node::Space::Self);  // pitch about its own right (world -Z)
  expectNear(n.forward(), {0, -1, 0});
  n.rotate(Vec3(0, 1, 0), 90, Node::Space::World);  // forward is vertical: unchanged by yaw
  expectNear(n.forward(), {0, -1, 0});
}

// Node storage is reused once the end of the frame frees a node: a handle to
// the freed node stays absent when a new node takes the same storage.
TEST_F(NodeTest, AHandleToAFreedNodeStaysAbsentWhenANewNodeTakesItsStorage) {
  Node& old = make("old");
  const Ref<Node> handle = &old;
  const void* storage = &old;
  engine.destroy(old);
  step();
  Node& next = make("next");
  ASSERT_EQ(static_cast<const void*>(&next), storage);
  EXPECT_FALSE(handle.present());
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_THROW(handle.checked(), Fault);
  EXPECT_TRUE(Ref<Node>(&next).present());
  EXPECT_EQ(next.name(), "next");
  expectNear(next.position(), {0, 0, 0});
}

TEST_F(NodeTest, HierarchyQueries) {
  Node& a = make("a");
  Node& b = make("b", &a);
  Node& c = make("c", &b);
  EXPECT_EQ(a.findChild("b/c"), &c);
  EXPECT_EQ(scene().find("a/b/c"), &c);
  EXPECT_EQ(scene().find("a/x"), nullptr);
  EXPECT_EQ(a.firstChild(), &b);
  EXPECT_EQ(c.path(), "a/b/c");
  EXPECT_THROW(a.child(1), Fault);
  c.setTag("Player");
  EXPECT_EQ(engine.findWithTag("Player"), &c);
  b.setActive(false);
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_EQ(engine.findWithTag("Player"), nullptr);
}

// A step reads as a child's exact name first; only a step no child is named
// picks "name[n]", the n-th of that name. Plain shared names try each
// same-named child in turn, as stored paths always have.
TEST_F(NodeTest, PathStepsReadExactNamesFirstThenTheNthOfSameNamedSiblings) {
  Node& row = make("Row");
  Node& b0 = make("Button", &row);
  Node& b1 = make("Button", &row);
  Node& literal = make("Button[1]", &row);
  Node& b2 = make("Button", &row);
  Node& bare = make("A");
  Node& full = make("A");
  Node& leaf = make("B", &full);
  make("B", &bare).setName("C");
  struct Case {
    const char* path;
    const Node* found;
  };
  const Case cases[] = {
      {"Row/Button", &b0},
      {"Row/Button[0]", &b0},
      {"Row/Button[2]", &b2},
      {"Row/Button[1]", &literal},
      {"Row/Button[3]", nullptr},
      {"Row/Button[-1]", nullptr},
      {"Row/Button[x]", nullptr},
      {"Row/Button[]", nullptr},
      {"Row/Button[1]x", nullptr},
      {"Row[0]/Button[2]", &b2},
      {"A/B", &leaf},  // the first "A" has no "B": the second is tried
      {"A[0]/B", nullptr},
      {"A[1]/B", &leaf},
      {"A/C", bare.firstChild()},
  };
  for (const Case& c : cases) EXPECT_EQ(scene().find(c.path), c.found) << c.path;
  EXPECT_EQ(row.childNamed("Button", 1), &b1);
}

// A parent with few children is scanned and one with many is indexed; both
// answer alike, and the index follows every change to the children.
TEST_F(NodeTest, ChildrenByNameFollowRenamesMovesAdditionsAndDestruction) {
  for (int count : {5, 40}) {
    Node& parent = make("P");
    Node& elsewhere = make("Q");
    std::vector<Node*> kids;
    for (int i = 0; i < count; ++i)
      kids.push_back(&make(("n" + std::to_string(i)).c_str(), &parent));
    for (int i : {1, 2, count - 1}) kids[static_cast<std::size_t>(i)]->setName("twin");
    const std::string size = std::to_string(count) + " children";
    EXPECT_EQ(parent.childNamed("n0"), kids[0]) << size;
    EXPECT_EQ(parent.childNamed("twin", 2), kids.back()) << size;
    EXPECT_EQ(parent.childNamed("twin", 3), nullptr) << size;

    kids[1]->setName("solo");
    EXPECT_EQ(parent.childNamed("solo"), kids[1]) << size;
    EXPECT_EQ(parent.childNamed("twin"), kids[2]) << size;
    kids[2]->setParent(&elsewhere);
    EXPECT_EQ(parent.childNamed("twin"), kids.back()) << size;
    EXPECT_EQ(elsewhere.childNamed("twin"), kids[2]) << size;
    Node& added = make("twin", &parent);
    EXPECT_EQ(parent.childNamed("twin", 1), &added) << size;
    engine.destroy(*kids.back());
    step();
    EXPECT_EQ(parent.childNamed("twin"), &added) << size;
    EXPECT_EQ(parent.childNamed("twin", 1), nullptr) << size;
    engine.destroy(parent);
    engine.destroy(elsewhere);
    step();
  }
}

class Marker : public Component {
 public:
  static void reflect(TypeBuilder<Marker>&) {}
};

TEST_F(NodeTest, ComponentLookupOrder) {
  Node& a = make("a");
  Node& b = make("b", &a);
  Node& c = make("c", &a);
  Node& d = make("d", &b);
  Marker& onC = c.addComponent<Marker>();
  Marker& onD = d.addComponent<Marker>();
  EXPECT_EQ(a.getComponentInChildren<Marker>(), &onD);  // depth first in child order
  b.setActive(false);
  EXPECT_EQ(a.getComponentInChildren<Marker>(), &onC);  // inactive subtrees are skipped
  EXPECT_EQ(d.getComponentInParent<Marker>(), &onD);
  onD.setEnabled(false);
  EXPECT_EQ(d.getComponent<Marker>(), &onD);  // switched off still found
  EXPECT_EQ(a.getComponent<Marker>(), nullptr);
  EXPECT_THROW(a.requireComponent<Marker>(), Fault);
  d.addComponent<Marker>();
  EXPECT_EQ(d.getComponents<Marker>().size(), 2u);
}

}  // namespace
}  // namespace engine
