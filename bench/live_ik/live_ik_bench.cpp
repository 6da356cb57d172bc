// One CCD solve of a five-node chain: toward an unreachable goal, every series
// runs (11 series of 9 turns); toward a reachable one, the solve ends at arrival.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine_interface/core/engine.hpp"
#include "live_ik/ikcc1.hpp"

namespace {

// Times one Solve per iteration. The scene callback hands the chain, goal and solver out through
// captured locals, which stay empty or null until it has run. The rotation reset and the goal move
// are timed too.
void solveFiveNodeChain(benchmark::State& state, engine::Vec3 goalCentre) {
  engine::Engine engine;
  live_ik::IKCC1* solver = nullptr;
  engine::Node* goal = nullptr;
  std::vector<engine::Node*> chain;
  engine.addScene({"Bench", [&](engine::Scene& s) {
                     engine::Node* parent = nullptr;
                     for (int k = 0; k < 5; ++k) {
                       engine::Node& n = s.createNode("n" + std::to_string(k), parent);
                       // Each link is sqrt(0.09 + 0.9025), about 0.996 long, so the four links
                       // reach just under 4 units from the base.
                       if (parent) n.setLocalPosition({k % 2 ? 0.3f : -0.3f, 0.95f, 0});
                       chain.push_back(&n);
                       parent = &n;
                     }
                     goal = &s.createNode("goal");
                     solver = &s.createNode("solver").addComponent<live_ik::IKCC1>();
                     live_ik::IKCCD c;
                     c.goal = goal;
                     c.effector = chain.back();
                     c.baseBone = chain.front();
                     c.getBones = true;
                     solver->ikCCD = {c};
                   }});
  engine.loadScene(0);
  std::vector<engine::Quat> rest;
  for (engine::Node* n : chain) rest.push_back(n->localRotation());
  float t = 0;
  for (auto _ : state) {
    t += 0.01f;
    // Without this reset a solve would start from the pose the last one left, and iterations would
    // not measure the same work.
    for (std::size_t k = 0; k < chain.size(); ++k) chain[k]->setLocalRotation(rest[k]);
    goal->setPosition(goalCentre + engine::Vec3(0.2f * std::sin(t), 0, 0.2f * std::cos(t)));
    solver->Solve();
  }
}

// This centre is about 9.7 units from the base, far beyond the chain's reach.
void BM_CcdSolveUnreachable(benchmark::State& state) { solveFiveNodeChain(state, {2, 9, 3}); }
BENCHMARK(BM_CcdSolveUnreachable)->Unit(benchmark::kMicrosecond);

void BM_CcdSolveReachable(benchmark::State& state) {
  // About 2.8 units from the base, so the 0.2 circle stays within reach.
  solveFiveNodeChain(state, {0.8f, 2.6f, 0.6f});
}
BENCHMARK(BM_CcdSolveReachable)->Unit(benchmark::kMicrosecond);

}  // namespace
