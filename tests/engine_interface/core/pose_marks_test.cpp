// Pose marks: which nodes and subtrees changed since a reader's last look.
#include <functional>
#include <string>

#include "engine_interface/core/engine.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// top ─ holder ─ point ─ tip, and a sibling holder beside i
class PoseMarksTest : public testing::EngineFixture {
 protected:
  // The scene must be started first, because build() creates its nodes through scene().
  PoseMarksTest() {
    startScene();
    build();
  }
  // Runs again after each case in the table test and points all five members at new nodes. The
  // lambdas there capture this, not the nodes, so they reach the current tree.
  void build() {
    top = &scene().createNode("top");
    holder = &scene().createNode("holder", top);
    point = &scene().createNode("point", holder);
    tip = &scene().createNode("tip", point);
    sibling = &scene().createNode("sibling", top);
  }

  // The defaulted comparison lets one EXPECT_EQ check all three answers for a node.
  struct Seen {
    bool own, world, subtree;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  static Seen seen(const Node& n, Node::PoseMark mark) {
    return {n.ownPoseChangedSince(mark), n.worldPoseChangedSince(mark),
            n.subtreeChangedSince(mark)};
  }

  Node *top, *holder, *point, *tip, *sibling;
};

TEST_F(PoseMarksTest, EachChangeMarksItsNodeItsAncestorsSubtreesAndItsDescendantsWorld) {
  struct Case {
    std::string change;
    std::function<void()> apply;
    Seen top, holder, point, tip, sibling;
  };
  const Seen none{false, false, false};
  const Seen moved{true, true, true};
  const Seen above{false, false, true};  // something below changed
  // An ancestor's move changes where a node stands in the world but neither its own pose nor its
  // subtree: moving holder gives this for both point and tip.
  const Seen under{false, true, false};  // an ancestor moved
  // The expectations after each lambda run in the order top, holder, point, tip, sibling.
  // Reparenting expects a subtree change on both the old parent, holder, and the new one, sibling.
  const Case cases[] = {
      {"nothing", [] {}, none, none, none, none, none},
      {"world position",
       [this] {
         point->setPosition({1, 2, 3});
       },
       above, above, moved, under, none},
      {"world rotation", [this] { point->setRotation(euler(0, 30, 0)); }, above, above, moved,
       under, none},
      {"local position",
       [this] {
         point->setLocalPosition({1, 0, 0});
       },
       above, above, moved, under, none},
      {"local rotation", [this] { point->setLocalRotation(euler(5, 0, 0)); }, above, above, moved,
       under, none},
      {"euler angles",
       [this] {
         point->setLocalEulerAngles({0, 0, 9});
       },
       above, above, moved, under, none},
      {"stored rotation", [this] { point->restoreLocalRotation(identity()); }, above, above, moved,
       under, none},
      {"scale",
       [this] {
         point->setLocalScale({2, 2, 2});
       },
       above, above, moved, under, none},
      {"the same scale",
       [this] {
         // The node already has this scale, so the write changes nothing and no node may be
         // marked.
         point->setLocalScale({1, 1, 1});
       },
       none, none, none, none, none},
      {"holder moved",
       [this] {
         holder->setPosition({0, 1, 0});
       },
       above, moved, under, under, none},
      {"child added", [this] { scene().createNode("new", point); }, above, above, above, none,
       none},
      {"child renamed", [this] { tip->setName("renamed"); }, above, above, above, none, none},
      {"reparented", [this] { point->setParent(sibling); }, above, above, moved, under, above},
      {"child freed",
       [this] {
         engine.destroy(*tip);
         // destroy() alone does not free the node; the step ends the frame, which does.
         step();
       },
       above, above, above, none, none},
  };
  for (const Case& c : cases) {
    // Taken after the tree is built, so creating the nodes does not count as a change.
    const Node::PoseMark mark = Node::takePoseMark();
    c.apply();
    EXPECT_EQ(seen(*top, mark), c.top) << c.change;
    EXPECT_EQ(seen(*holder, mark), c.holder) << c.change;
    EXPECT_EQ(seen(*point, mark), c.point) << c.change;
    // tip dangles once its node is freed, so it must not be read here. The test matches the label
    // in the table, and the two strings have to stay equal.
    if (c.change != "child freed") {
      EXPECT_EQ(seen(*tip, mark), c.tip) << c.change;
    }
    EXPECT_EQ(seen(*sibling, mark), c.sibling) << c.change;
    // A fresh tree for each case.
    engine.destroy(*top);
    step();
    build();
  }
}

TEST_F(PoseMarksTest, AChangeAfterALaterMarkIsStillSeenFromTheEarlierOne) {
  const Node::PoseMark first = Node::takePoseMark();
  point->setPosition({1, 0, 0});
  // Taking a second mark must not clear what the first reader can see: the same move is newer than
  // first but older than second.
  const Node::PoseMark second = Node::takePoseMark();
  EXPECT_TRUE(point->ownPoseChangedSince(first));
  EXPECT_FALSE(point->ownPoseChangedSince(second));
  // A node already marked in this epoch, moved under a parent that is not,
  // still marks its new ancestors.
  tip->setParent(nullptr);
  // Taken after tip has left point, so the detachment is not counted and holder, its former
  // ancestor, stays unchanged below.
  const Node::PoseMark third = Node::takePoseMark();
  tip->setLocalPosition({0, 0, 1});
  tip->setParent(sibling);
  tip->setLocalPosition({0, 0, 2});
  EXPECT_TRUE(top->subtreeChangedSince(third));
  EXPECT_TRUE(sibling->subtreeChangedSince(third));
  EXPECT_FALSE(holder->subtreeChangedSince(third));
}

}  // namespace
}  // namespace engine
