// The frame passes walk only the components with work in them; what one
// component does to another in the middle of a pass takes effect as it would
// in a walk over every component in creation order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/core/ordered_components.hpp"
#include "engine_interface/services/rendering.hpp"

namespace engine {
namespace {

// Set while a Stage lives and null otherwise; actors note nothing while it is null.
std::vector<std::string>* journal = nullptr;

// Notes every callback; runs the test's action in its start or update.
class Actor : public Component {
 public:
  // Set only after addComponent returns, so an actor added during a test notes its awake and
  // enable as 0.
  int id = 0;
  std::function<void()> onStart, onUpdate;
  static void reflect(TypeBuilder<Actor>& t) { t.field("id", &Actor::id); }
  void note(const std::string& what) {
    if (journal) journal->push_back(what + " " + std::to_string(id));
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override {
    // Noted before the action runs, so whatever the action causes comes after "start" in the
    // journal. update() does the same.
    note("start");
    if (onStart) onStart();
  }
  void fixedUpdate() override { note("fixed"); }
  void update() override {
    note("update");
    if (onUpdate) onUpdate();
  }
  void lateUpdate() override { note("late"); }
  void onDestroy() override { note("destroy"); }
};

// Inherits Actor's callbacks and adds one.
class IkActor : public Actor {
 public:
  using Base = Actor;
  // Lists no fields; what matters here is the Base alias and the one extra override, as the record
  // must join Actor's callbacks with this type's own.
  static void reflect(TypeBuilder<IkActor>&) {}
  void onIkPass(int) override {}
};

// Overrides no callback, so its record must be empty. In the Stage it stands between the actors as
// a component without work in a pass.
class Idle : public Component {
 public:
  static void reflect(TypeBuilder<Idle>&) {}
};

class RootMover : public Component {
 public:
  static void reflect(TypeBuilder<RootMover>&) {}
  // This override alone must put onRootMotion in the record; the type does not override
  // onRootMotion itself.
  bool handlesRootMotion() const override { return true; }
};

// Overrides declared out of reach of the registration.
class Private : public Component {
 public:
  // The record must name both overrides below although one is protected and the other private.
  static void reflect(TypeBuilder<Private>&) {}

 protected:
  void start() override {}

 private:
  void lateUpdate() override {}
};

// The names come in a fixed order, start first and onIkPass last, whatever order a type declares
// them in.
TEST(FrameCallbackRecord, ListsWhatEachTypeOverridesItselfOrThroughABase) {
  using Names = std::vector<std::string_view>;
  const struct {
    const TypeInfo& type;
    Names expected;
  } cases[] = {
      {typeOf<Actor>(), {"start", "fixedUpdate", "update", "lateUpdate"}},
      {typeOf<IkActor>(), {"start", "fixedUpdate", "update", "lateUpdate", "onIkPass"}},
      {typeOf<Idle>(), {}},
      {typeOf<MeshRenderer>(), {}},
      {typeOf<RootMover>(), {"onRootMotion"}},
      {typeOf<Private>(), {"start", "lateUpdate"}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.type.frameCallbackNames(), c.expected) << c.type.name;
}

// Actors 1, 2 and 3 on nodes "a", "b" and "c", created in that order, with
// an idle component before each, in a fresh engine.
struct Stage {
  Stage() {
    // Must come before loadScene, since the actors note their awake and enable during the load.
    journal = &events;
    engine.addScene({"Test", [this](Scene& s) {
                       for (int i = 1; i <= 3; ++i) {
                         Node& n = s.createNode(std::string(1, static_cast<char>('a' + i - 1)));
                         n.addComponent<Idle>();
                         Actor& a = n.addComponent<Actor>();
                         a.id = i;
                         actors.push_back(&a);
                       }
                     }});
    engine.loadScene(0);
    // Drops what the load noted, so the first step's journal begins with the start-up phase.
    events.clear();
  }
  // This body runs before the members are destroyed. Members go in reverse order, events before
  // engine, so a callback noted while the engine shuts down would otherwise write to a vector that
  // is already gone.
  ~Stage() { journal = nullptr; }
  // Ids count from 1. The list is not updated when an actor is destroyed, so an id may be used
  // only while its actor lives.
  Actor& actor(int id) { return *actors[static_cast<std::size_t>(id - 1)]; }
  // The frame's journal without the physics steps.
  std::vector<std::string> step() {
    // Anything noted between two frames is dropped here, such as the disable from a case's
    // preparation.
    events.clear();
    engine.step();
    // How many physics steps fall in a frame is not under test, so their notes are left out.
    std::erase_if(events, [](const std::string& e) { return e.starts_with("fixed"); });
    return events;
  }

  Engine engine;
  LogCapture logs{engine.log()};
  std::vector<Actor*> actors;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(FramePass, AChangeMadeByAnUpdateReachesLaterComponentsInTheSamePass) {
  struct Case {
    const char* what;
    std::function<void(Stage&)> before;  // between frames 1 and 2
    std::function<void(Stage&)> action;  // in actor 2's update of frame 2
    Events frame2;
  };
  // Each list follows from creation order 1, 2, 3 with actor 2 acting. Enabled in mid-pass, actor
  // 3 still updates because it lies ahead; actor 1 lies behind, misses the update and joins at the
  // late pass. A destroyed component drops out of the passes at once, but its disable and destroy
  // notes come after the late pass. The added actor wakes at once but neither starts nor updates
  // in this frame.
  const Case cases[] = {
      {"disables the later one",
       {},
       [](Stage& t) { t.actor(3).setEnabled(false); },
       {"update 1", "update 2", "disable 3", "late 1", "late 2"}},
      {"enables the later one",
       [](Stage& t) { t.actor(3).setEnabled(false); },
       [](Stage& t) { t.actor(3).setEnabled(true); },
       {"update 1", "update 2", "enable 3", "update 3", "late 1", "late 2", "late 3"}},
      {"enables the earlier one",
       [](Stage& t) { t.actor(1).setEnabled(false); },
       [](Stage& t) { t.actor(1).setEnabled(true); },
       {"update 2", "enable 1", "update 3", "late 1", "late 2", "late 3"}},
      {"switches the later one off and on",
       {},
       [](Stage& t) {
         // Both switches are noted, yet actor 3 updates exactly once: leaving and rejoining ahead
         // of the walk neither skips nor doubles it.
         t.actor(3).setEnabled(false);
         t.actor(3).setEnabled(true);
       },
       {"update 1", "update 2", "disable 3", "enable 3", "update 3", "late 1", "late 2", "late 3"}},
      {"destroys the later one",
       {},
       [](Stage& t) { t.engine.destroy(t.actor(3)); },
       {"update 1", "update 2", "late 1", "late 2", "disable 3", "destroy 3"}},
      {"destroys its own node",
       {},
       [](Stage& t) { t.engine.destroy(t.actor(2).node()); },
       {"update 1", "update 2", "update 3", "late 1", "late 3", "disable 2", "destroy 2"}},
      {"deactivates the later one's node",
       {},
       [](Stage& t) { t.actor(3).node().setActive(false); },
       {"update 1", "update 2", "disable 3", "late 1", "late 2"}},
      {"adds a component to the later node",
       {},
       [](Stage& t) { t.actor(3).node().addComponent<Actor>().id = 4; },
       {"update 1", "update 2", "awake 0", "enable 0", "update 3", "late 1", "late 2", "late 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage t;
    // Frame 1 gets the start calls out of the way, so frame 2 holds only what the case is about.
    t.step();
    if (c.before) c.before(t);
    t.actor(2).onUpdate = [&t, &c] {
      t.actor(2).onUpdate = nullptr;
      c.action(t);
    };
    EXPECT_EQ(t.step(), c.frame2);
  }
}

// The start-up phase: what comes before the first frame update.
TEST(FramePass, ComponentsEnabledOrCreatedByAStartStartInTheSamePhaseWhenLater) {
  struct Case {
    const char* what;
    std::function<void(Stage&)> before;  // before frame 1
    int starter;
    std::function<void(Stage&)> action;  // in the starter's start
    Events startUp1;
    std::string firstOfFrame2;
  };
  // The walk goes by creation order here too. Actor 3, enabled by actor 1's start, starts in the
  // same phase; actor 1, enabled by actor 2's start, lies behind and starts at the head of frame
  // 2. The new actor sits on the first node but was created last, so it starts after actor 3.
  const Case cases[] = {
      {"enables a later one",
       [](Stage& t) { t.actor(3).setEnabled(false); },
       1,
       [](Stage& t) { t.actor(3).setEnabled(true); },
       {"start 1", "enable 3", "start 2", "start 3"},
       "update 1"},
      {"enables an earlier one",
       [](Stage& t) { t.actor(1).setEnabled(false); },
       2,
       [](Stage& t) { t.actor(1).setEnabled(true); },
       {"start 2", "enable 1", "start 3"},
       "start 1"},
      {"creates one",
       {},
       1,
       [](Stage& t) { t.actor(1).node().addComponent<Actor>().id = 4; },
       {"start 1", "awake 0", "enable 0", "start 2", "start 3", "start 4"},
       "update 1"},
      {"disables a later one",
       {},
       1,
       [](Stage& t) { t.actor(2).setEnabled(false); },
       {"start 1", "disable 2", "start 3"},
       "update 1"},
      {"destroys a later one",
       {},
       1,
       [](Stage& t) { t.engine.destroy(t.actor(2)); },
       {"start 1", "start 3"},
       "update 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage t;
    if (c.before) c.before(t);
    t.actor(c.starter).onStart = [&t, &c] { c.action(t); };
    Events startUp = t.step();
    // Cuts the journal at the first update, which leaves the start-up phase alone. The disable and
    // destroy notes of a destroyed actor come later in the frame and fall away with the rest.
    startUp.erase(std::find_if(startUp.begin(), startUp.end(),
                               [](const std::string& e) { return e.starts_with("update"); }),
                  startUp.end());
    EXPECT_EQ(startUp, c.startUp1);
    const Events frame2 = t.step();
    // Calling front() on an empty vector is undefined, so the test stops here if the frame noted
    // nothing.
    ASSERT_FALSE(frame2.empty());
    EXPECT_EQ(frame2.front(), c.firstOfFrame2);
  }
}

TEST(OrderedComponentsWalk, VisitsWhatIsAheadOfItAndNeitherWhatIsBehindNorWhatWasErased) {
  // Owns the components, in creation order, and is declared before the list so that it outlives
  // it.
  std::vector<std::unique_ptr<Idle>> items;
  for (int i = 0; i < 40; ++i) items.push_back(std::make_unique<Idle>());
  OrderedComponents list;
  for (int i = 0; i < 40; ++i)
    if (i != 2 && i != 20) list.insert(*items[static_cast<std::size_t>(i)]);
  const auto at = [&](int i) -> Component& { return *items[static_cast<std::size_t>(i)]; };
  std::vector<Component*> seen;
  list.forEach([&](Component& c) {
    seen.push_back(&c);
    // All changes happen once, while the walk stands on item 5.
    if (&c != &at(5)) return;
    // Enough holes to sweep, which waits for the walk's end; an insert in the
    // middle moves the entries under the walk.
    for (int i = 6; i < 36; ++i) list.erase(at(i));
    list.insert(at(20));
    list.insert(at(2));
    // Item 30 was erased just above, so this insert succeeds and the walk must still reach it; the
    // second one finds it present and returns false.
    list.insert(at(30));
    EXPECT_FALSE(list.insert(at(30)));
  });
  std::vector<Component*> expected;
  for (int i : {0, 1, 3, 4, 5, 20, 30, 36, 37, 38, 39}) expected.push_back(&at(i));
  EXPECT_EQ(seen, expected);
  // Item 2 was inserted behind the walk, so it was not visited but is a member, in its place after
  // 0 and 1. That makes 12 members: 38 - 29 + 3.
  expected.insert(expected.begin() + 2, &at(2));
  EXPECT_EQ(list.members(), expected);
  EXPECT_EQ(list.size(), expected.size());
  EXPECT_FALSE(list.contains(at(6)));
}

}  // namespace
}  // namespace engine
