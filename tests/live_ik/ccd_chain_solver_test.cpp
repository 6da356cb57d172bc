/*
 * Checks the CCD solver for chains of bones: how bone lists are built on enabling, how a solve
 * brings each chain's effector to its goal, and how broken chains affect their neighbours. addRig
 * builds zigzag chains under separate holders, with one solver component per rig and one record
 * per chain. Two components are used: IKCC2 solves as frames are stepped, while IKCC1 builds its
 * lists but leaves the pose alone, so tests can call Solve on it themselves. Distances are mostly
 * checked squared, so the usual limit of 0.01 means within 0.1 units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "live_ik/ikcc1.hpp"
#include "live_ik/ikcc2.hpp"
#include "live_ik_test_support.hpp"
#include "support/engine_fixture.hpp"

namespace live_ik {
namespace {

using engine::Quat;
using engine::Vec3;
using testing::expectNear;
using testing::expectSameRotation;

constexpr const char* kNotAnAncestor = "Base Bone is not an ancestror of Effector.  IK will fail.";

// Links of this length, bent in a zigzag so that no chain starts straight.
const float kLink = std::sqrt(0.3f * 0.3f + 0.95f * 0.95f);

// One solver with its chains; each chain hangs under a holder node.
struct Rig {
  CcdChainSolver* solver = nullptr;
  std::vector<std::vector<Node*>> chains;  // base first, effector last
  std::vector<Node*> goals;

  IKCCD& chain(int c) const { return solver->ikCCD[c]; }
  Vec3 effector(std::size_t c) const { return chains[c].back()->position(); }
  Vec3 goal(std::size_t c) const { return goals[c]->position(); }
  // One rotation per bone, base first, so two poses can be compared index by index.
  std::vector<Quat> pose(std::size_t c) const {
    std::vector<Quat> out;
    for (Node* n : chains[c]) out.push_back(n->rotation());
    return out;
  }
};

struct ChainSpec {
  int nodes;
  Vec3 goal;  // relative to the chain's holder
};

class CcdChainSolverTest : public engine::testing::EngineFixture {
 protected:
  // Adds a T solving the chains, each chain's holder 4 units right of the last.
  template <class T>
  Rig& addRig(engine::Scene& s, const std::vector<ChainSpec>& specs) {
    // The reference stays valid when later rigs are added, because a deque does not move its
    // elements on growth at the end. Tests rely on this when they keep or return a Rig&.
    Rig& rig = rigs.emplace_back();
    const std::string name = "r" + std::to_string(rigs.size() - 1);
    for (std::size_t c = 0; c < specs.size(); ++c) {
      const std::string chainName = name + "c" + std::to_string(c);
      Node& holder = s.createNode(chainName);
      // The new rig is already counted in rigs.size(), so the first row lies at z = 6 and later
      // rows follow 6 units apart. No chain overlaps another.
      holder.setPosition(
          Vec3(4.0f * static_cast<float>(c), 0, 6.0f * static_cast<float>(rigs.size())));
      std::vector<Node*> nodes;
      Node* parent = &holder;
      for (int k = 0; k < specs[c].nodes; ++k) {
        Node& n = s.createNode(chainName + "n" + std::to_string(k), parent);
        // Odd links lean right and even ones left, so the sideways steps cancel in pairs: relative
        // to the holder, a 3-node chain ends at (0, 1.9, 0) and a 4-node chain at (0.3, 2.85, 0).
        // The first node sits on the holder.
        if (k > 0) n.setLocalPosition(k % 2 ? Vec3(0.3f, 0.95f, 0) : Vec3(-0.3f, 0.95f, 0));
        nodes.push_back(&n);
        parent = &n;
      }
      Node& goal = s.createNode(chainName + "goal");
      goal.setPosition(holder.position() + specs[c].goal);
      rig.chains.push_back(nodes);
      rig.goals.push_back(&goal);
    }
    T& solver = s.createNode(name).addComponent<T>();
    rig.solver = &solver;
    for (std::size_t c = 0; c < specs.size(); ++c) {
      IKCCD record;
      record.goal = rig.goals[c];
      record.effector = rig.chains[c].back();
      record.baseBone = rig.chains[c].front();
      // Asks the solver to fill m_Bones from effector and baseBone when it is enabled, so the list
      // is left empty here.
      record.getBones = true;
      solver.ikCCD.items().push_back(record);
    }
    return rig;
  }

  std::deque<Rig> rigs;
};

TEST_F(CcdChainSolverTest, EnablingBuildsEachListFromTheEffectorUpToTheBaseBone) {
  startScene([&](engine::Scene& s) { addRig<IKCC1>(s, {{4, {}}, {3, {}}}); });
  Rig& rig = rigs[0];
  const std::vector<Node*>& nodes = rig.chains[0];
  ASSERT_EQ(rig.chain(0).m_Bones.length(), 4);
  // The list runs against the order of `nodes`: index 0 is the effector (node 3) and index 3 is
  // the base (node 0).
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(rig.chain(0).m_Bones[k].get(), nodes[static_cast<std::size_t>(3 - k)]);

  // With getBones off the stored list stays; the others are rebuilt at every enable.
  rig.chain(1).getBones = false;
  rig.chain(1).m_Bones = {rig.chains[1][2]};
  // Moving the base up to the effector's direct parent leaves two bones, which shows that the old
  // list of four was replaced and not extended.
  rig.chain(0).baseBone = nodes[2];
  rig.solver->setEnabled(false);
  rig.solver->setEnabled(true);
  ASSERT_EQ(rig.chain(0).m_Bones.length(), 2);
  EXPECT_EQ(rig.chain(0).m_Bones[1].get(), nodes[2]);
  EXPECT_EQ(rig.chain(1).m_Bones.length(), 1);
  EXPECT_TRUE(logs.lines(engine::LogLevel::Error).empty());
}

TEST_F(CcdChainSolverTest, ABaseBoneOffTheWayUpIsLoggedOnceAndOnlyThatChainStaysEmpty) {
  struct Case {
    const char* what;
    bool clearEffector;
  };
  const Case cases[] = {{"base bone in another chain", false}, {"no effector", true}};
  startScene([&](engine::Scene& s) {
    for (std::size_t k = 0; k < std::size(cases); ++k)
      addRig<IKCC2>(s, {{3, {}}, {3, {}}, {3, {0.8f, 1.5f, 0.3f}}});
  });
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    Rig& rig = rigs[k];
    logs.clear();
    // A wrong one-bone list is planted so that the length of 3 below can only come from a rebuild
    // that went on after the failed chain.
    rig.chain(2).m_Bones = {rig.chains[2][1]};  // what the last chain had before
    // Chain 0's base is not above chain 1's effector, so the walk up the parents runs out without
    // meeting it. The second case has no effector to start from at all.
    rig.chain(1).baseBone = rig.chains[0][0];
    if (cases[k].clearEffector) rig.chain(1).effector = nullptr;
    rig.solver->setEnabled(false);
    rig.solver->setEnabled(true);
    // Solving runs over the chain left empty; the single error line below shows that this adds no
    // fault of its own.
    step(2);
    EXPECT_EQ(logs.lines(engine::LogLevel::Error), std::vector<std::string>{kNotAnAncestor})
        << "once, and no fault from solving";
    EXPECT_EQ(rig.chain(0).m_Bones.length(), 3);
    EXPECT_EQ(rig.chain(1).m_Bones.length(), 0);
    ASSERT_EQ(rig.chain(2).m_Bones.length(), 3) << "the later chain is rebuilt";
    EXPECT_LE(engine::sqrLength(rig.effector(2) - rig.goal(2)), 0.01f) << "and solved";
  }
}

TEST_F(CcdChainSolverTest, AReachableGoalIsReachedWithTheBaseAndLinkLengthsKept) {
  // The goal is about 2.15 units from the base and three links span about 2.99, so it is within
  // reach.
  startScene([&](engine::Scene& s) { addRig<IKCC2>(s, {{4, {0.8f, 1.9f, 0.6f}}}); });
  const Rig& rig = rigs[0];
  const Vec3 base = rig.chains[0][0]->position();
  step();
  EXPECT_LE(engine::sqrLength(rig.effector(0) - rig.goal(0)), 0.01f);
  // CCD only turns bones, so the base must stay in place and the links must keep their length.
  expectNear(rig.chains[0][0]->position(), base);
  for (std::size_t k = 1; k < 4; ++k)
    EXPECT_NEAR(engine::distance(rig.chains[0][k]->position(), rig.chains[0][k - 1]->position()),
                kLink, 1e-4);
}

TEST_F(CcdChainSolverTest, WeightTakesTheTargetPartWayFromTheEffector) {
  const float weights[] = {0.5f, 3.0f};
  startScene([&](engine::Scene& s) {
    for (const float w : weights) {
      Rig& rig = addRig<IKCC2>(s, {{4, {1.2f, 1.5f, 0.4f}}});
      rig.chain(0).weight = w;
      // The tighter limit, 0.001 units once the root is taken, is needed for the 1e-3 comparison
      // below; an effector stopping 0.1 units away would fail it.
      rig.chain(0).sqrDistError = 1e-6f;
    }
  });
  std::vector<Vec3> starts;
  // The starting positions must be saved before the step, because the target is measured from
  // where the effector was and not from where it ends up.
  for (const Rig& rig : rigs) starts.push_back(rig.effector(0));
  step();
  for (std::size_t k = 0; k < std::size(weights); ++k) {
    SCOPED_TRACE(weights[k]);
    // For weight 0.5 the effector goes from (0.3, 2.85, 0) to the middle of its way to (1.2, 1.5,
    // 0.4), which is (0.75, 2.175, 0.2) relative to the holder. A weight of 3 is clamped to 1 and
    // does not overshoot.
    const Vec3 target = starts[k] + (rigs[k].goal(0) - starts[k]) * engine::clamp01(weights[k]);
    expectNear(rigs[k].effector(0), target, 1e-3f);
  }
}

TEST_F(CcdChainSolverTest, AChainArrivingDuringASweepLetsTheLaterChainsBeSolved) {
  struct Case {
    const char* what;
    float weight;
    Vec3 offset;  // of the first chain's goal from its effector
  };
  const Case cases[] = {
      {"reaches its goal", 1, {0.4f, -0.5f, 0.3f}},
      {"weight 0: a null turn, then arrived", 0, {0.4f, -0.5f, 0.3f}},
      {"already within tolerance", 1, {0.02f, 0, 0}},
  };
  startScene([&](engine::Scene& s) {
    for (const Case& c : cases) {
      Rig& rig = addRig<IKCC2>(s, {{3, {}}, {3, {0.8f, 1.5f, 0.3f}}});
      // The goal is set relative to the effector's actual position, so each offset is the exact
      // starting distance: 0.02 gives 0.0004 squared, far below 0.01.
      rig.goals[0]->setPosition(rig.effector(0) + c.offset);
      rig.chain(0).weight = c.weight;
    }
  });
  std::vector<Vec3> first;
  for (const Rig& rig : rigs) first.push_back(rig.effector(0));
  step();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    EXPECT_LE(engine::sqrLength(rigs[k].effector(1) - rigs[k].goal(1)), 0.01f);
    // With weight 0 the target is the effector itself, so the first chain must not move.
    if (cases[k].weight == 0) expectNear(rigs[k].effector(0), first[k]);
  }
}

TEST_F(CcdChainSolverTest, ShortChainsAreNeverTurnedAndLetTheNextChainBeSolved) {
  struct Case {
    int nodes;
    bool atGoal;
  };
  // One node has no link to turn, and a base with a single link is left alone too, though it could
  // be aimed. Both are tried at the goal and far from it, since either way the solver must go on
  // to the second chain.
  const Case cases[] = {{1, false}, {1, true}, {2, false}, {2, true}};
  startScene([&](engine::Scene& s) {
    for (const Case& c : cases) {
      Rig& rig = addRig<IKCC2>(s, {{c.nodes, {-3, 5, 0}}, {4, {0.8f, 1.9f, 0.6f}}});
      if (c.atGoal) rig.goals[0]->setPosition(rig.effector(0));
    }
  });
  std::vector<std::vector<Quat>> before;
  for (const Rig& rig : rigs) before.push_back(rig.pose(0));
  step();
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(std::to_string(cases[k].nodes) + (cases[k].atGoal ? " at the goal" : " far"));
    for (std::size_t n = 0; n < before[k].size(); ++n)
      expectSameRotation(rigs[k].pose(0)[n], before[k][n]);
    EXPECT_LE(engine::sqrLength(rigs[k].effector(1) - rigs[k].goal(1)), 0.01f);
  }
}

TEST_F(CcdChainSolverTest, ASolveRunsMaxIterationCountPlusOneSeriesAndAtLeastOne) {
  // An unreachable goal, so that no series ends early: a solve with a limit
  // of k leaves the pose of k + 1 solves of one series each.
  struct Case {
    int limit;
    int calls;
  };
  // The cases come in pairs that must match: a limit of 3 equals four solves of one series, 1
  // equals two, and -5 still runs one, just like 0.
  const Case cases[] = {{3, 1}, {0, 4}, {1, 1}, {0, 2}, {-5, 1}, {0, 1}};
  startScene([&](engine::Scene& s) {
    for (const Case& c : cases)
      addRig<IKCC1>(s, {{4, {2, 9, 3}}}).chain(0).maxIterationCount = c.limit;
  });
  // IKCC1 does not solve by itself, so the number of calls here is exactly the number of solves.
  for (std::size_t k = 0; k < std::size(cases); ++k)
    for (int call = 0; call < cases[k].calls; ++call) rigs[k].solver->Solve();
  const auto same = [&](std::size_t a, std::size_t b) {
    for (std::size_t n = 0; n < 4; ++n)
      if (!engine::approxEqual(rigs[a].pose(0)[n], rigs[b].pose(0)[n])) return false;
    return true;
  };
  EXPECT_TRUE(same(0, 1));
  EXPECT_TRUE(same(2, 3));
  EXPECT_TRUE(same(4, 5));
  // One series and two must differ. If the chain had settled after the first, the equalities above
  // would hold whatever the count was.
  EXPECT_FALSE(same(2, 5));
}

TEST_F(CcdChainSolverTest, AnUnreachableGoalStretchesTheChainTowardIt) {
  startScene([&](engine::Scene& s) {
    // The goal is about 9.7 units away and the chain spans about 2.99. Straightening it is
    // gradual, so the limit is raised to get within 0.01 of the fully stretched pose.
    addRig<IKCC2>(s, {{4, {2, 9, 3}}}).chain(0).maxIterationCount = 200;
  });
  const Rig& rig = rigs[0];
  step();
  const Vec3 base = rig.chains[0][0]->position();
  expectNear(rig.effector(0), base + engine::normalized(rig.goal(0) - base) * (3 * kLink), 1e-2f);
}

TEST_F(CcdChainSolverTest, IKCC1BuildsItsChainsButLeavesThePose) {
  startScene([&](engine::Scene& s) { addRig<IKCC1>(s, {{4, {0.8f, 1.9f, 0.6f}}}); });
  const Vec3 before = rigs[0].effector(0);
  // Frames do pass here, so an unchanged effector means that stepping does not trigger a solve;
  // the full list shows that the component was enabled.
  step(3);
  EXPECT_EQ(rigs[0].chain(0).m_Bones.length(), 4);
  expectNear(rigs[0].effector(0), before);
}

TEST_F(CcdChainSolverTest, AChainWithoutAGoalFaultsTheFrameAndAnEmptyOneIsSkipped) {
  struct Case {
    const char* what;
    void (*breakChain)(IKCCD&);
    bool faults;
  };
  const Case cases[] = {
      {"no goal", [](IKCCD& c) { c.goal = nullptr; }, true},
      {"empty list", [](IKCCD& c) { c.m_Bones = {}; }, false},
      {"a list past 64 bones", [](IKCCD& c) { c.m_Bones.items().resize(65, c.m_Bones[2]); }, true},
  };
  startScene([&](engine::Scene& s) {
    for (std::size_t k = 0; k < std::size(cases); ++k)
      addRig<IKCC2>(s, {{3, {}}, {4, {0.8f, 1.9f, 0.6f}}});
  });
  std::vector<Vec3> before;
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    // The records are broken after the scene has started, because enabling with getBones on would
    // rebuild the bone lists.
    cases[k].breakChain(rigs[k].chain(0));
    before.push_back(rigs[k].effector(1));
  }
  step(2);
  const auto errors = logs.lines(engine::LogLevel::Error);
  const auto faulting =
      std::count_if(std::begin(cases), std::end(cases), [](const Case& c) { return c.faults; });
  // Two of the three cases fault, and each does so again in the second frame, giving 2 * 2 = 4
  // lines. A fault does not switch the solver off.
  ASSERT_EQ(errors.size(),
            2u * static_cast<std::size_t>(faulting));  // each faulting solver, each frame
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].what);
    if (cases[k].faults) {
      const std::string prefix = "Fault in IKCC2.lateUpdate on \"r" + std::to_string(k) + "\": ";
      EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                              [&](const std::string& e) { return e.rfind(prefix, 0) == 0; }));
      // The fault ends that solver's frame before its second chain is reached, so the chain keeps
      // its pose. An empty list is passed over and the second chain is solved as usual.
      expectNear(rigs[k].effector(1), before[k]);
    } else {
      EXPECT_LE(engine::sqrLength(rigs[k].effector(1) - rigs[k].goal(1)), 0.01f);
    }
  }
}

TEST_F(CcdChainSolverTest, RotateBoneAimsTheBoneToEffectorDirectionAtTheGoal) {
  Node *bone = nullptr, *mid = nullptr, *tip = nullptr;
  startScene([&](engine::Scene& s) {
    bone = &s.createNode("bone");
    bone->setPosition({1, 0, 0});
    mid = &s.createNode("mid", bone);
    mid->setLocalPosition({1, 0, 0});
    tip = &s.createNode("tip", mid);
    tip->setLocalPosition({1, 0, 0});
  });
  // From the bone at (1, 0, 0) the tip lies along +x and the goal along +y, so the bone turns 90
  // degrees about z. The tip keeps its distance of 2 and lands on (1, 2, 0), short of the goal at
  // height 5: the direction is matched, not the position.
  CcdChainSolver::RotateBone(*tip, *bone, {1, 5, 0});
  expectNear(tip->position(), {1, 2, 0});
  expectNear(mid->position(), {1, 1, 0});
  expectSameRotation(bone->rotation(), engine::angleAxis(90, {0, 0, 1}));

  // The effector on top of the bone: nothing turns.
  const Quat before = bone->rotation();
  // Bone and effector coincide, so there is no direction to turn from. The rotation must stay as
  // it was instead of picking up an undefined value.
  CcdChainSolver::RotateBone(*bone, *bone, {4, 4, 4});
  expectSameRotation(bone->rotation(), before);
}

}  // namespace
}  // namespace live_ik
