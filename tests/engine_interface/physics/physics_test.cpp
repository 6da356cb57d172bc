// Trigger contacts, rigid bodies and ray casts.
#include "engine_interface/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/physics/path_follower.hpp"
#include "engine_interface/services/camera.hpp"
#include "support/engine_fixture.hpp"

namespace engine {
namespace {

// Probes are created inside scenes and have no link to the fixture, so they write through this
// pointer. It must point to a live vector whenever a trigger callback runs, since note() does not
// test it.
std::vector<std::string>* contacts = nullptr;

// Writes "<node> enter|exit <other node> @<frame>" for every trigger contact.
class ContactProbe : public Component {
 public:
  static void reflect(TypeBuilder<ContactProbe>&) {}
  void onTriggerEnter(Collider& other) override { note("enter", other); }
  void onTriggerExit(Collider& other) override { note("exit", other); }
  void note(const char* what, const Collider& other) {
    contacts->push_back(node().name() + " " + what + " " + other.node().name() + " @" +
                        std::to_string(time().frameCount()));
  }
};

class PhysicsTest : public testing::EngineFixture {
 protected:
  PhysicsTest() {
    contacts = &events;
    setFrameLength(0.02f);  // one fixed step per frame
  }
  // Runs before the events member is destroyed, so the pointer never outlasts the vector it points
  // to.
  ~PhysicsTest() override { contacts = nullptr; }

  // A node with a box collider of the given size and a contact probe.
  BoxCollider& box(Scene& s, const char* name, Vec3 at, Vec3 size, bool trigger,
                   Node* parent = nullptr) {
    Node& n = s.createNode(name, parent);
    n.setPosition(at);
    auto& c = n.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    n.addComponent<ContactProbe>();
    return c;
  }
  // Empties the log as it returns it, so each call gives only the contacts since the previous one.
  std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

TEST_F(PhysicsTest, BodyFollowingAPathEntersAndLeavesATriggerOnceEach) {
  PathFollower* follower = nullptr;
  startScene([&](Scene& s) {
    auto& path = s.createNode("Path").addComponent<Path>();
    path.points = {Vec3(0, 0, -10), Vec3(0, 0, 10)};
    // The runner is created inside Fire, yet no contact is expected at frame 1: the follower's
    // start puts it at the head of the path, z = -10, before the first physics step.
    BoxCollider& runner = box(s, "Runner", {0, 0, 0}, {1, 1, 1}, false);
    runner.node().addComponent<Rigidbody>();
    follower = &runner.node().addComponent<PathFollower>();
    follower->path = &path;
    follower->follow = true;
    follower->speed = 10;  // 0.2 units per frame
    box(s, "Fire", {0, 0, 0}, {2, 2, 2}, true).node().setTag("Fire");
  });
  // At 0.2 units a frame, 120 frames would cover 24 units of a 20-unit path, so the runner is well
  // past Fire and held at the end, z = 10. Frame 59 is the first to see it clear of the trigger,
  // at z = 1.6.
  step(120);
  // Frame k's physics step sees the runner at z = -10 + 0.2 (k - 1); the boxes
  // touch while |z| <= 1.5: from z = -1.4 (frame 44) to z = 1.4 (frame 58).
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"Runner enter Fire @44", "Fire enter Runner @44",
                                      "Runner exit Fire @59", "Fire exit Runner @59"}));
  EXPECT_NEAR(follower->node().position().z, 10, 1e-4);
}

TEST_F(PhysicsTest, ContactsReachTheRigidBodyOnAnAncestor) {
  startScene([&](Scene& s) {
    Node& body = s.createNode("Body");
    // A kinematic body is not pulled by gravity, so the colliders stay where they were placed.
    body.addComponent<Rigidbody>().setKinematic(true);
    body.addComponent<ContactProbe>();
    box(s, "Hand", {0, 0, 0}, {1, 1, 1}, false, &body);
    box(s, "Zone", {0, 0, 0.5f}, {1, 1, 1}, true);
    box(s, "OwnTrigger", {0, 0, 0}, {1, 1, 1}, true, &body);  // same body: no contact
  });
  step();
  // For each touching pair, a collider's own node is told first, then the node of its rigid body,
  // then the other side. Body therefore appears twice, once for Hand and once for OwnTrigger,
  // while Zone is told of the collider's node and not of Body.
  EXPECT_EQ(takeEvents(),
            (std::vector<std::string>{"Hand enter Zone @1", "Body enter Zone @1",
                                      "Zone enter Hand @1", "Zone enter OwnTrigger @1",
                                      "OwnTrigger enter Zone @1", "Body enter Zone @1"}));
}

TEST_F(PhysicsTest, ColliderSwitchedOffDeactivatedOrDestroyedLeavesWithoutExit) {
  BoxCollider* a = nullptr;
  BoxCollider* b = nullptr;
  BoxCollider* c = nullptr;
  startScene([&](Scene& s) {
    box(s, "Zone", {0, 0, 0}, {4, 4, 4}, true);
    a = &box(s, "A", {0, 0, 0}, {1, 1, 1}, false);
    b = &box(s, "B", {1, 0, 0}, {1, 1, 1}, false);
    c = &box(s, "C", {-1, 0, 0}, {1, 1, 1}, false);
  });
  step();
  // Three pairs with Zone, two events each. A also touches B and C, but none of the three is a
  // trigger, so they report nothing among themselves.
  EXPECT_EQ(takeEvents().size(), 6u);
  a->setEnabled(false);
  b->node().setActive(false);
  engine.destroy(c->node());
  // Covers frames 2 and 3, so an exit reported a frame late would be caught as well.
  step(2);
  EXPECT_TRUE(takeEvents().empty());
  // A never moved, so a new enter shows that switching it off dropped the contact instead of
  // keeping it.
  a->setEnabled(true);
  step();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Zone enter A @4", "A enter Zone @4"}));
  // Leaving by movement while still enabled does report an exit, in contrast to the three ways
  // above.
  a->node().setPosition({10, 0, 0});
  step();
  EXPECT_EQ(takeEvents(), (std::vector<std::string>{"Zone exit A @5", "A exit Zone @5"}));
  EXPECT_TRUE(logs.lines(LogLevel::Error).empty());
}

TEST_F(PhysicsTest, ColliderAtANonFinitePlaceTouchesAndBlocksNothing) {
  BoxCollider* lost = nullptr;
  startScene([&](Scene& s) {
    box(s, "Zone", {0, 0, 0}, {4, 4, 4}, true);
    lost = &box(s, "Lost", {0, 0, 0}, {1, 1, 1}, false);
  });
  lost->node().setPosition({std::nanf(""), 0, 0});
  step();
  EXPECT_TRUE(takeEvents().empty());
  // Zone's front face is at z = -2, 8 units along the ray. The hit shows that rays stop at
  // triggers too, and that the collider with a NaN coordinate does not upset the search.
  const auto hit = engine.system<Physics>().raycast(Ray{{0, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->node->name(), "Zone");
  EXPECT_TRUE(logs.lines(LogLevel::Error).empty());
}

TEST_F(PhysicsTest, GravityPullsFreeBodiesAndLeavesKinematicOnesAlone) {
  Rigidbody* falling = nullptr;
  Rigidbody* held = nullptr;
  startScene([&](Scene& s) {
    falling = &s.createNode("Falling").addComponent<Rigidbody>();
    held = &s.createNode("Held").addComponent<Rigidbody>();
    held->setKinematic(true);
  });
  falling->addVelocity({1, 0, 0});
  // A kinematic body ignores added velocity, so both its speed and its place are expected to stay
  // exactly zero.
  held->addVelocity({1, 0, 0});
  step(50);  // 50 fixed steps of 0.02 s
  const float dt = 0.02f;
  // After 1 s the speed is -9.81. The height below comes to about -5.003, where g t^2 / 2 would
  // give -4.905, so the tolerance of 1e-3 also pins down the order of the two updates.
  EXPECT_NEAR(falling->velocity().y, -9.81f * 50 * dt, 1e-4);
  // Velocity first, then position: y = -g dt^2 (1 + 2 + ... + 50).
  EXPECT_NEAR(falling->node().position().y, -9.81f * dt * dt * (50 * 51 / 2), 1e-3);
  EXPECT_NEAR(falling->node().position().x, 1.0f, 1e-4);
  EXPECT_EQ(held->velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(held->node().position(), Vec3(0, 0, 0));

  // Turning kinematic in mid-fall clears the velocity, so the body stops where it is instead of
  // drifting on.
  falling->setKinematic(true);
  const Vec3 stopped = falling->node().position();
  step(5);
  EXPECT_EQ(falling->velocity(), Vec3(0, 0, 0));
  EXPECT_EQ(falling->node().position(), stopped);
}

TEST_F(PhysicsTest, JumpOnAPathRisesAndLandsBackOnIt) {
  PathFollower* follower = nullptr;
  Rigidbody* body = nullptr;
  startScene([&](Scene& s) {
    auto& path = s.createNode("Path").addComponent<Path>();
    path.points = {Vec3(0, 1, 0), Vec3(0, 1, 100)};
    Node& runner = s.createNode("Runner");
    body = &runner.addComponent<Rigidbody>();
    follower = &runner.addComponent<PathFollower>();
    follower->path = &path;
    follower->follow = true;
    follower->speed = 5;
  });
  step(10);
  // Without a jump the path carries the body: ten steps of gravity leave it at the path's height,
  // y = 1.
  EXPECT_NEAR(follower->node().position().y, 1, 1e-6);
  body->addVelocity({0, 4, 0});
  float highest = 0;
  // Thirty frames are 0.6 s, enough to contain the peak, which comes after 4 / 9.81 = 0.41 s.
  for (int i = 0; i < 30; ++i) {
    step();
    highest = std::max(highest, follower->node().position().y);
  }
  // The formula gives 1.8155. Changing the velocity before the position makes the stepped peak
  // about v * dt / 2 = 0.04 lower, which is why the tolerance is as wide as 0.05.
  EXPECT_NEAR(highest, 1 + 4.0f * 4.0f / (2 * 9.81f), 0.05f);  // v^2 / 2g above the path
  step(30);                                                    // 0.8 s of flight
  EXPECT_NEAR(follower->node().position().y, 1, 1e-6);
  EXPECT_EQ(body->velocity().y, 0);
  // All 70 frames count at 0.1 units each, 7 in total, so being in the air does not slow the
  // progress along the path.
  EXPECT_NEAR(follower->node().position().z, 5 * 70 * 0.02f, 1e-3);
}

TEST_F(PhysicsTest, CameraRayHitsTheNearestColliderThroughThePointer) {
  Camera* camera = nullptr;
  startScene([&](Scene& s) {
    box(s, "Far", {0, 0, 10}, {1, 1, 1}, false);
    box(s, "Near", {0, 0, 5}, {1, 1, 1}, true);
    Node& side = s.createNode("Side");
    side.setPosition({5, 0, 5});
    side.addComponent<SphereCollider>().radius = 1;
    Node& cam = s.createNode("Camera");
    camera = &cam.addComponent<Camera>();
    camera->fieldOfView = 90;
  });
  // The screen size sets the ray directions. At 2:1 with a 90 degree vertical field, the view
  // spans 1 up and 2 sideways per unit of depth; x = 150 is halfway to the right edge, so 1
  // sideways per unit, the direction of Side at (5, 0, 5).
  engine.system<Screen>().setSize(200, 100);
  Physics& physics = engine.system<Physics>();

  auto centre = physics.raycast(camera->screenPointToRay({100, 50}));
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->node->name(), "Near");
  // Near is a trigger and is hit all the same, at its front face, 5 - 0.5.
  EXPECT_NEAR(centre->distance, 4.5f, 1e-5);

  // With a 90 degree field of view on a 2:1 screen, x = 150 looks 45 degrees right.
  auto right = physics.raycast(camera->screenPointToRay({150, 50}));
  ASSERT_TRUE(right);
  EXPECT_EQ(right->node->name(), "Side");
  EXPECT_NEAR(right->distance, std::sqrt(50.0f) - 1, 1e-4);

  // The edge of the screen looks 45 degrees off vertically and misses everything; the next ray
  // points at Near but its limit of 4 ends short of 4.5.
  EXPECT_FALSE(physics.raycast(camera->screenPointToRay({100, 100})));
  EXPECT_FALSE(physics.raycast(camera->screenPointToRay({100, 50}), 4));

  camera->node().setEulerAngles({0, 180, 0});  // looking back, away from all
  EXPECT_FALSE(physics.raycast(camera->screenPointToRay({100, 50})));
  // An inactive node no longer blocks the ray, so once the camera faces forward again the box
  // behind it is found.
  scene().find("Near")->setActive(false);
  camera->node().setEulerAngles({0, 0, 0});
  EXPECT_EQ(physics.raycast(camera->screenPointToRay({100, 50}))->node->name(), "Far");
}

}  // namespace
}  // namespace engine
