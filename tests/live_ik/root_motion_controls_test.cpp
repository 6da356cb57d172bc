/*
 * Checks how the root motion components move, turn and anchor a hero, by stepping whole frames and
 * reading back node, hip and marker transforms. Most tests build their heroes through heroesWith,
 * whose callback configures the component of hero k before the first frame; k also selects the row
 * of a case table. One test builds an engine of its own per case because its cases need different
 * clips and frame counts. Frames last 1/60 s unless a test sets another length, so expected
 * distances follow from the number of steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_interface/animation/humanoid_clips.hpp"
#include "live_ik/match_root.hpp"
#include "live_ik/on_anim_root_p.hpp"
#include "live_ik/on_anim_root_q.hpp"
#include "live_ik/play_root_m.hpp"
#include "live_ik/root_shift.hpp"
#include "live_ik_test_support.hpp"
#include "support/engine_fixture.hpp"

namespace live_ik {
namespace {

using engine::Animator;
using engine::AvatarTarget;
using engine::HumanBone;
using engine::Quat;
using testing::addHero;
using testing::expectNear;
using testing::expectSameRotation;
using testing::oneStateController;

// The built-in walk moves its character this far forward per second.
constexpr float kWalkSpeed = 1.4f;

class RootMotionControlsTest : public testing::HeroesFixture {};

TEST_F(RootMotionControlsTest, playRootMAppliesRootMotionOnlyWhileOn) {
  // Hero 0 has the switch on and hero 1 has it off, so one run covers both.
  const auto heroes = heroesWith<playRootM>(
      2, engine::kHumanoidWalk, [](engine::Scene&, playRootM& p, int k) { p.isOn = k == 0; });
  step(30);
  // 30 frames are half a second: 1.4 x 30 / 60 = 0.7.
  EXPECT_NEAR(heroes[0]->node().position().z, kWalkSpeed * 30 / 60, 1e-4);
  EXPECT_EQ(heroes[1]->node().position().z, 0);
}

TEST_F(RootMotionControlsTest, onAnimRootPSmoothsTheMovementAndCreepsByTheOffset) {
  struct Case {
    const char* what;
    const char* clip;
    bool withPlayRootM;  // something else applies the root motion
    Vec3 start;
    Vec3 offset;
    int frames;
    Vec3 expected;
  };
  // With the default coefficient of one half, the walk at 1.4 per second ends at 0.7 after 60
  // frames if playRootM applies the movement, and at 0 if nothing does. In the creeping case the
  // first update adds the whole offset of 0.1 and the next four add 0.05 each, giving 0.3.
  const std::vector<Case> cases = {
      {"takes root motion over", engine::kHumanoidWalk, false, {}, {}, 60, {0, 0, 0}},
      {"keeps half of what is applied",
       engine::kHumanoidWalk,
       true,
       {},
       {},
       60,
       {0, 0, kWalkSpeed / 2}},
      {"first update halves the position",
       engine::kHumanoidIdle,
       false,
       {2, 0, 4},
       {},
       1,
       {1, 0, 2}},
      {"then keeps it", engine::kHumanoidIdle, false, {2, 0, 4}, {}, 5, {1, 0, 2}},
      {"creeps by offset x coef a frame",
       engine::kHumanoidIdle,
       false,
       {},
       {0.1f, 0, 0},
       5,
       {0.1f + 4 * 0.05f, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh engine per case gives every row its own first update, which behaves differently from
    // the later ones.
    engine::Engine own;
    own.addScene({"Test", [&](engine::Scene& s) {
                    Animator& a = addHero(s, "Hero", &oneStateController(s, c.clip));
                    // The start position must be in place before the first frame, since that frame
                    // already halves it: (2, 0, 4) becomes (1, 0, 2).
                    a.node().setPosition(c.start);
                    onAnimRootP& p = a.node().addComponent<onAnimRootP>();
                    p.animator = a;
                    p.offset = c.offset;
                    if (c.withPlayRootM) a.node().addComponent<playRootM>().animator = a;
                  }});
    own.loadScene(0);
    own.run(c.frames);
    // The hero was created inside the scene callback, so it is found again by name. The tolerance
    // is wide enough for rounding summed over 60 frames.
    expectNear(own.activeScene().find("Hero")->position(), c.expected, 1e-3f);
  }
}

TEST_F(RootMotionControlsTest, onAnimRootPHoldModeKeepsTheRootAtTheOriginAndTheBodyInPlace) {
  const auto held =
      heroesWith<onAnimRootP>(1, engine::kHumanoidWalk, [](engine::Scene&, onAnimRootP& p, int) {
        // Starting away from the origin makes the order visible: a body position taken before the
        // root is moved would have x near 3 instead of 0.
        p.node().setPosition({3, 0, 1});
        p.zeroPos = true;
      });
  Animator& a = *held[0]->animator;
  step();
  EXPECT_TRUE(held[0]->bodyPSet);
  const Vec3 body = held[0]->bodyP;
  EXPECT_NEAR(body.x, 0, 1e-4);  // taken once the root sits at the origin
  // The walk keeps playing during these frames, so an unheld root or body would drift away from
  // the values of the first frame.
  for (int frame = 0; frame < 20; ++frame) {
    step();
    expectNear(a.node().position(), {0, 0, 0});
    expectNear(a.bodyPosition(), body);
  }
}

TEST_F(RootMotionControlsTest, onAnimRootQTurnsTheBodyAfterTheMasterAndHoldsRotations) {
  struct Case {
    const char* what;
    bool master;
    bool continuousR;
    AvatarTarget part;
    bool nodeHeld;  // the own node back at its starting rotation
    bool hipsHeld;  // the hips at the target rotation
  };
  // A row sets either a master or continuousR. With continuousR the chosen part decides what is
  // held: Root holds the node, Body holds the hips and LeftFoot holds neither.
  const std::vector<Case> cases = {
      {"master turns the body only", true, false, AvatarTarget::Root, false, true},
      {"node held", false, true, AvatarTarget::Root, true, false},
      {"hips held", false, true, AvatarTarget::Body, false, true},
      {"feet: nothing held", false, true, AvatarTarget::LeftFoot, false, false},
  };
  // Three clearly different rotations, so a comparison can only match the one it is meant for.
  const Quat start = engine::euler(0, 30, 0);
  const Quat master = engine::euler(0, -70, 10);
  const Quat turned = engine::euler(0, 80, 0);
  Node* masterNode = nullptr;
  const auto qs = heroesWith<onAnimRootQ>(static_cast<int>(cases.size()), engine::kHumanoidWalk,
                                          [&](engine::Scene& s, onAnimRootQ& q, int k) {
                                            // The callback runs once per hero, but all cases share
                                            // one master node, so only the first call creates it.
                                            if (!masterNode) {
                                              masterNode = &s.createNode("Master");
                                              masterNode->setRotation(master);
                                            }
                                            const Case& c = cases[static_cast<std::size_t>(k)];
                                            q.node().setRotation(start);
                                            if (c.master) q.masterR = masterNode;
                                            q.continuousR = c.continuousR;
                                            q.avtarg = c.part;
                                          });
  step();
  // The first frame let each component take its target; turning the nodes now shows in the second
  // frame which rotations are brought back.
  for (onAnimRootQ* q : qs) q->node().setRotation(turned);
  step();
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(cases[k].what);
    const onAnimRootQ& q = *qs[k];
    // Without a master the target is still the starting rotation, although the node has been
    // turned since, so it is not taken anew each frame.
    expectSameRotation(q.targetR, cases[k].master ? master : start);
    expectSameRotation(q.node().rotation(), cases[k].nodeHeld ? start : turned);
    const Quat hips = q.hip->rotation();
    // Comparing two booleans also checks the negative rows: there the hips must differ from the
    // target.
    EXPECT_EQ(engine::approxEqual(hips, q.targetR), cases[k].hipsHeld);
    // heroesWith places the heroes 2 apart along x, so hero 3 must still stand at x = 6.
    EXPECT_EQ(q.node().position(), Vec3(2.0f * static_cast<float>(k), 0, 0));  // no root motion
  }
}

TEST_F(RootMotionControlsTest, onAnimRootQClearsTheChosenAxes) {
  struct Case {
    onAnimRootQ::x axis;
    bool zeroY;
    Vec3 expected;  // from (1, 2, 3) + the hero's own x
  };
  // zeroY clears the height in addition to the chosen axis: with x chosen, (1, 2, 3) becomes (0,
  // 2, 3), and with zeroY as well (0, 0, 3).
  const Case cases[] = {
      {onAnimRootQ::x::x, false, {0, 2, 3}},
      {onAnimRootQ::x::z, false, {1, 2, 0}},
      {onAnimRootQ::x::x, true, {0, 0, 3}},
  };
  const auto qs =
      heroesWith<onAnimRootQ>(3, engine::kHumanoidIdle, [&](engine::Scene&, onAnimRootQ& q, int k) {
        const Case& c = cases[k];
        q.node().setPosition({1, 2, 3});
        q.zeroOut = true;
        q.zero = c.axis;
        q.zeroY = c.zeroY;
      });
  step();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(qs[k]->node().position(), cases[k].expected);
    // P holds the same cleared position that was written to the node.
    EXPECT_EQ(qs[k]->P, cases[k].expected);
  }
}

TEST_F(RootMotionControlsTest, onAnimRootQRequestsTargetMatchingEveryFrame) {
  Node* masterNode = nullptr;
  const auto qs =
      heroesWith<onAnimRootQ>(1, engine::kHumanoidWalk, [&](engine::Scene& s, onAnimRootQ& q, int) {
        masterNode = &s.createNode("Master");
        q.masterR = masterNode;
        q.useMatch = true;
        q.avtarg = AvatarTarget::Body;
        q.startT = 0.2f;
        q.endT = 0.6f;
      });
  // Two different yaws in successive frames prove that the request is renewed; one made only in
  // the first frame would still carry 40 degrees.
  for (const float yaw : {40.0f, -25.0f}) {
    masterNode->setRotation(engine::euler(0, yaw, 0));
    step();
    const auto& request = qs[0]->animator->lastMatchTarget();
    // Must be an ASSERT, because the optional is dereferenced right below.
    ASSERT_TRUE(request.has_value());
    expectSameRotation(request->rotation, engine::euler(0, yaw, 0));
    EXPECT_EQ(request->part, AvatarTarget::Body);
    EXPECT_EQ(request->position, Vec3(0, 0, 0));
    // A zero position mask with full rotation weight asks for turning only, so the requested
    // position of (0, 0, 0) does not pull the body to the origin.
    EXPECT_EQ(request->mask.position, Vec3(0, 0, 0));
    EXPECT_EQ(request->mask.rotation, 1);
    EXPECT_EQ(request->startNormalizedTime, 0.2f);
    EXPECT_EQ(request->endNormalizedTime, 0.6f);
  }
}

TEST_F(RootMotionControlsTest, matchRootLandsTheChosenFootOnTheOffsetInModeVZeroOnly) {
  struct Case {
    matchRoot::x foot;
    matchRoot::z mode;
    HumanBone bone;
  };
  // The first two rows vary the foot in VZero mode; the last two keep the left foot and vary the
  // mode.
  const Case cases[] = {
      {matchRoot::x::lFoot, matchRoot::z::VZero, HumanBone::LeftFoot},
      {matchRoot::x::rFoot, matchRoot::z::VZero, HumanBone::RightFoot},
      {matchRoot::x::lFoot, matchRoot::z::bodyP, HumanBone::LeftFoot},
      {matchRoot::x::lFoot, matchRoot::z::rootP, HumanBone::LeftFoot},
  };
  const Vec3 landing{1, 0.5f, 2};
  const auto ms =
      heroesWith<matchRoot>(4, engine::kHumanoidIdle, [&](engine::Scene&, matchRoot& m, int k) {
        m.bone = cases[k].foot;
        m.P = cases[k].mode;
        m.offset = landing;
      });
  step(3);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(k);
    const matchRoot& m = *ms[k];
    // The foot is resolved in every mode, including those that leave the hero where it is.
    EXPECT_EQ(m.boneX.get(), m.animator->bone(cases[k].bone).get());
    // In VZero mode the whole hero shifts until the foot is at (1, 0.5, 2). In the other modes
    // heroes 2 and 3 stay at their places, x = 4 and x = 6.
    if (cases[k].mode == matchRoot::z::VZero)
      expectNear(m.boneX->position(), landing);
    else
      EXPECT_EQ(m.node().position(), Vec3(2.0f * static_cast<float>(k), 0, 0));
  }
}

class RootShiftTest : public RootMotionControlsTest {
 protected:
  // A walking hero at `start` with markers at these local positions.
  rootShift& start(Vec3 at, const std::vector<Vec3>& markers, const std::vector<float>& starts,
                   const std::vector<float>& ends) {
    // Returns a reference to the component living in the scene, so tests can go on changing its
    // tables between frames.
    return *heroesWith<rootShift>(
        1, engine::kHumanoidWalk, [&](engine::Scene& s, rootShift& r, int) {
          r.node().setPosition(at);
          for (std::size_t k = 0; k < markers.size(); ++k) {
            // Markers are children of the hero, so they move along with it and anchoring one means
            // shifting the root. starts[k] and ends[k] form the window of marker k, which is why
            // the three lists normally have equal length.
            Node& m = s.createNode("Marker" + std::to_string(k), &r.node());
            m.setLocalPosition(markers[k]);
            r.T.items().emplace_back(&m);
          }
          r.nTimeStart = engine::Array<float>(starts);
          r.nTimeEnd = engine::Array<float>(ends);
        })[0];
  }
};

TEST_F(RootShiftTest, BeforeAnyWindowTheFirstMarkerSitsOverTheOriginAndTheRootOnTheGround) {
  rootShift& r = start({3, 1, 4}, {{0.5f, 0.3f, 0.2f}}, {0}, {0.5f});
  step();  // clip time 0: the window (0, 0.5) is not open yet
  // One captured point per marker, still zero because no window has opened.
  EXPECT_EQ(r.TPX.length(), 1);
  EXPECT_EQ(r.TPX[0], Vec3(0, 0, 0));
  EXPECT_EQ(r.x, 0);
  // Only x and z of the marker are brought to the origin. The height rule applies to the root,
  // which drops from 1 to 0 while the marker keeps its 0.3 above it.
  const Vec3 marker = r.T[0]->position();
  EXPECT_NEAR(marker.x, 0, 1e-5);
  EXPECT_NEAR(marker.z, 0, 1e-5);
  EXPECT_EQ(r.node().position().y, 0);
}

TEST_F(RootShiftTest, AnOpenWindowAnchorsItsMarkerWhereItWasFirstSeen) {
  setFrameLength(0.05f);  // 20 frames per walk cycle
  rootShift& r = start({0, 0, 0}, {{0, 0.1f, 0.3f}, {0, 0.1f, -0.3f}, {0.2f, 0.1f, 0}},
                       {0.1f, 0.2f, 0.6f}, {0.5f, 0.45f, 0.8f});
  // The first step sees clip time 0, so after n steps it is (n - 1) x 0.05: five steps give 0.2.
  // Window 1 starts at exactly 0.2 and does not count as open yet.
  step(5);  // clip time 0.2: only window 0 open
  ASSERT_EQ(r.x, 0);
  const Vec3 captured = r.TPX[0];
  // The point starts out as zero, so any other value shows that window 0 has stored its marker's
  // position.
  EXPECT_NE(captured, Vec3(0, 0, 0));
  step(3);  // 0.35: window 1 opens inside window 0 and, as the later one, wins
  EXPECT_EQ(r.x, 1);
  // Opening another window must not overwrite the point captured for the first.
  EXPECT_EQ(r.TPX[0], captured);
  const Vec3 second = r.TPX[1];
  for (int frame = 0; frame < 3; ++frame) {
    step();
    EXPECT_NEAR(r.T[1]->position().x, second.x, 1e-4);
    EXPECT_NEAR(r.T[1]->position().z, second.z, 1e-4);
  }
  // Twenty steps in all: 19 x 0.05 = 0.95. Window 2 (0.6 to 0.8) opened and closed on the way, so
  // its index stays selected.
  step(9);  // clip time 0.95, past every window: the last open one keeps anchoring
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.TPX[0], captured);
}

TEST_F(RootShiftTest, ShortWindowTablesOrNoMarkersFault) {
  // Two markers and two starts but a single end: window 0 can be read, window 1 has no end at
  // index 1.
  rootShift& r = start({0, 0, 0}, {{0, 0, 0}, {0, 0, 1}}, {-1, -1}, {0.5f});
  step();
  EXPECT_EQ(logs.lines(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(testing::anErrorStartsWith(logs, "Fault in rootShift.update on \"Hero0\": index 1"));
  // Cleared so that the next check cannot be met by the first fault.
  logs.clear();
  // With no markers and complete tables, update no longer fails on a short table and the fault
  // comes from onRootMotion instead.
  r.T = {};
  r.nTimeEnd = {0.5f, 0.6f};
  step();
  EXPECT_TRUE(testing::anErrorStartsWith(logs, "Fault in rootShift.onRootMotion on \"Hero0\""));
}

}  // namespace
}  // namespace live_ik
