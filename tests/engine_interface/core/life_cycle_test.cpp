/*
 * Checks the order and timing of component callbacks by having a Probe write each one as text,
 * such as "awake 1", to a journal that the fixture owns and the tests compare whole. startScene
 * builds a scene and wakes it, and step runs a frame, at whose end destruction and scene loads
 * take effect. Tests clear the journal between phases so that each comparison holds one phase
 * only. Ref handles are kept across those phases to show when an object stops being present.
 */
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// Reaches the running fixture's events from probes that the scene creates, which have no other
// link to the test. Null outside a LifeCycleTest, and note then drops its text.
std::vector<std::string>* journal = nullptr;

// Writes every callback it receives to the journal, tagged with its id.
class Probe : public Component {
 public:
  int id = 0;
  Ref<Probe> other;
  // Both fields are registered because cloning is expected to carry id over and repoint other; see
  // the clone test.
  static void reflect(TypeBuilder<Probe>& t) {
    t.field("id", &Probe::id).field("other", &Probe::other).method("ping", &Probe::ping);
  }
  void note(const std::string& what) {
    if (journal) journal->push_back(what + " " + std::to_string(id));
  }
  void ping() { note("ping"); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDestroy() override { note("destroy"); }
};

class LifeCycleTest : public testing::EngineFixture {
 protected:
  LifeCycleTest() { journal = &events; }
  // Runs before events and the base fixture are destroyed, so a callback during the engine's
  // teardown finds a null journal and not a dead vector.
  ~LifeCycleTest() override { journal = nullptr; }
  std::vector<std::string> events;
};

TEST_F(LifeCycleTest, EveryComponentWakesBeforeAnyStartAndStartsBeforeItsFirstUpdate) {
  startScene([](Scene& s) {
    s.createNode("a").addComponent<Probe>().id = 1;
    s.createNode("b").addComponent<Probe>().id = 2;
  });
  // Waking and enabling go together per component, so 1 is enabled before 2 wakes. Start waits for
  // the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"awake 1", "enable 1", "awake 2", "enable 2"}));
  events.clear();
  step();
  EXPECT_EQ(events, (std::vector<std::string>{"start 1", "start 2", "update 1", "update 2",
                                              "late 1", "late 2"}));
}

TEST_F(LifeCycleTest, InactiveNodeWakesOnFirstActivationAndEnablesOnEveryOne) {
  Node* node = nullptr;
  startScene([&](Scene& s) {
    node = &s.createNode("a");
    // Switched off before the component is added, so that adding it wakes nothing.
    node->setActive(false);
    node->addComponent<Probe>().id = 7;
  });
  step();
  EXPECT_TRUE(events.empty());
  node->setActive(true);
  node->setActive(false);
  node->setActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"awake 7", "enable 7", "disable 7", "enable 7"}));
  events.clear();
  step();
  // Enabled twice but started once, in the first frame that finds it active.
  EXPECT_EQ(events, (std::vector<std::string>{"start 7", "update 7", "late 7"}));
}

TEST_F(LifeCycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  Node* a = nullptr;
  startScene([&](Scene& s) {
    a = &s.createNode("a");
    s.createNode("b");
    a->addComponent<Probe>().id = 1;
  });
  Ref<Node> handle = a;
  Ref<Probe> probe = a->getComponent<Probe>();
  step();
  events.clear();
  engine.destroy(*a);
  // destroy only marks the node: until the frame ends, the handle and the root list still show it.
  EXPECT_TRUE(handle.present());
  EXPECT_EQ(scene().rootNodes().size(), 2u);
  step();
  EXPECT_FALSE(handle.present());
  EXPECT_FALSE(probe.present());
  EXPECT_EQ(scene().rootNodes().size(), 1u);
  // No "update 1" or "late 1" here: a node already marked gets no frame callbacks in the step that
  // frees it.
  EXPECT_EQ(events, (std::vector<std::string>{"disable 1", "destroy 1"}));
  EXPECT_THROW(probe->ping(), Fault);
}

// The end of the frame frees exactly the destroyed subtrees as they stand
// then: a child moved out before it survives, and the freed objects' handles
// stay absent when new objects take their table slots.
TEST_F(LifeCycleTest, FreedSubtreesAreTheirShapeAtTheEndOfTheFrameAndTheirHandlesStayAbsent) {
  Node* doomed = nullptr;
  Node* keeper = nullptr;
  startScene([&](Scene& s) {
    doomed = &s.createNode("doomed");
    keeper = &s.createNode("keeper");
    for (int i = 0; i < 3; ++i) s.createNode("child", doomed).addComponent<Probe>().id = i;
  });
  // Handles are copied out first, because moving a child to another parent changes the list that
  // children() walks.
  std::vector<Ref<Node>> children(doomed->children().begin(), doomed->children().end());
  Ref<Node> gone = doomed;
  Ref<Probe> probe = children[0]->getComponent<Probe>();
  engine.destroy(*doomed);
  children[1]->setParent(keeper);
  step();
  EXPECT_FALSE(gone.present());
  EXPECT_FALSE(children[0].present());
  EXPECT_FALSE(probe.present());
  ASSERT_TRUE(children[1].present());
  EXPECT_EQ(keeper->childCount(), 1);
  EXPECT_EQ(&keeper->child(0), children[1].get());

  std::vector<Ref<Node>> fresh;
  // Enough new nodes to take over the freed slots. A handle that checked its slot alone would now
  // read as present and point at a stranger.
  for (int i = 0; i < 100; ++i) fresh.emplace_back(&scene().createNode("fresh"));
  for (const Ref<Node>& r : fresh) EXPECT_TRUE(r.present());
  EXPECT_FALSE(gone.present());
  EXPECT_EQ(gone.get(), nullptr);
  EXPECT_EQ(gone, nullptr);
  EXPECT_THROW(gone.checked(), Fault);
  EXPECT_THROW(probe->ping(), Fault);
}

TEST_F(LifeCycleTest, SwitchedOffComponentGetsNoFrameCallbacks) {
  Probe* p = nullptr;
  startScene([&](Scene& s) { p = &s.createNode("a").addComponent<Probe>(); });
  step();
  p->setEnabled(false);
  events.clear();
  step();
  // The "disable 0" entry was written by setEnabled itself and cleared above, so only the frame is
  // judged.
  EXPECT_EQ(events, (std::vector<std::string>{}));
  p->setEnabled(true);
  EXPECT_EQ(events, (std::vector<std::string>{"enable 0"}));
}

// A component that faults in every frame update.
class Faulty : public Component {
 public:
  static void reflect(TypeBuilder<Faulty>&) {}
  Ref<Node> missing;
  // missing is never assigned, so the arrow throws a Fault before setName is reached.
  void update() override { missing->setName("never"); }
};

TEST_F(LifeCycleTest, FaultEndsOnlyTheCallbackAndIsLoggedOnce) {
  startScene([](Scene& s) {
    s.createNode("Bad").addComponent<Faulty>();
    s.createNode("Good").addComponent<Probe>().id = 3;
  });
  step(2);
  // Two frames give two lines, one per fault: the component stays enabled and faults again, while
  // the other node's updates go on.
  EXPECT_EQ(logs.lines(LogLevel::Error),
            (std::vector<std::string>{"Fault in Faulty.update on \"Bad\": absent reference",
                                      "Fault in Faulty.update on \"Bad\": absent reference"}));
  EXPECT_EQ(std::count(events.begin(), events.end(), "update 3"), 2);
}

TEST_F(LifeCycleTest, SceneReloadDestroysEverythingAndStaleHandlesReadAbsent) {
  startScene([](Scene& s) { s.createNode("a").addComponent<Probe>().id = 5; });
  Ref<Probe> stale = scene().find("a")->getComponent<Probe>();
  step();
  engine.loadScene(0);
  // loadScene only asks for the load; the old scene lives through one more frame.
  EXPECT_TRUE(stale.present());
  events.clear();
  step();
  EXPECT_FALSE(stale.present());
  // The old probe finishes its frame before it is destroyed, and then the rebuilt scene wakes a
  // new one with the same id. Its start is left to the next step.
  EXPECT_EQ(events, (std::vector<std::string>{"update 5", "late 5", "disable 5", "destroy 5",
                                              "awake 5", "enable 5"}));
  ASSERT_NE(scene().find("a"), nullptr);
}

TEST_F(LifeCycleTest, CloneCopiesFieldsAndRepointsInnerReferences) {
  Node* tmpl = nullptr;
  Probe* outside = nullptr;
  startScene([&](Scene& s) {
    outside = &s.createNode("outside").addComponent<Probe>();
    tmpl = &s.createNode("template");
    tmpl->setActive(false);
    tmpl->setLocalPosition({1, 2, 3});
    auto& root = tmpl->addComponent<Probe>();
    auto& inner = s.createNode("inner", tmpl).addComponent<Probe>();
    root.id = 10;
    // One reference points inside the template and one outside: the clone must follow the first to
    // its own copy and keep the second as it is.
    root.other = &inner;
    inner.id = 11;
    inner.other = outside;
  });
  Node& parent = scene().createNode("parent");
  parent.setLocalPosition({10, 0, 0});
  Node& clone = engine.instantiate(*tmpl, &parent);
  EXPECT_FALSE(clone.activeSelf());
  // The local position is kept under the new parent: 10 + 1 along x gives 11.
  EXPECT_EQ(clone.position(), Vec3(11, 2, 3));
  auto* root = clone.getComponent<Probe>();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->id, 10);
  EXPECT_EQ(root->other.get(), clone.findChild("inner")->getComponent<Probe>());
  EXPECT_EQ(clone.findChild("inner")->getComponent<Probe>()->other.get(), outside);
  events.clear();
  clone.setActive(true);
  // The clone was inactive like its template, so its callbacks come only now, parent before child.
  EXPECT_EQ(events, (std::vector<std::string>{"awake 10", "enable 10", "awake 11", "enable 11"}));
}

}  // namespace
}  // namespace engine
