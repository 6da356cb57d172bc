#include "live_ik/ccd_chain_solver.hpp"

#include <vector>

namespace live_ik {

using engine::privateField;

namespace {

constexpr const char* kNotAnAncestor = "Base Bone is not an ancestror of Effector.  IK will fail.";
// A series turns each bone once per sweep and sweeps once per bone, so a
// solve's work grows with the iteration count times the chain length squared;
// both are bounded. A longer chain (stored, or built from a deep hierarchy) is
// a fault of the solve.
constexpr int kMaxIterations = 1000;
constexpr int kMaxChainBones = 64;

}  // namespace

void IKCCD::reflect(engine::TypeBuilder<IKCCD>& t) {
  t.field("label", &IKCCD::label)
      .field("goal", &IKCCD::goal)
      .field("effector", &IKCCD::effector)
      .field("baseBone", &IKCCD::baseBone)
      .field("sqrDistError", &IKCCD::sqrDistError)
      .field("weight", &IKCCD::weight)
      .field("maxIterationCount", &IKCCD::maxIterationCount, engine::atMost(kMaxIterations))
      .field("getBones", &IKCCD::getBones)
      .field("m_Bones", &IKCCD::m_Bones);
}

void CcdChainSolver::reflect(engine::TypeBuilder<CcdChainSolver>& t) {
  t.field("ikCCD", &CcdChainSolver::ikCCD).field("x", &CcdChainSolver::x, privateField());
}

void CcdChainSolver::onEnable() {
  for (x = 0; x < ikCCD.length(); ++x) {
    IKCCD& chain = ikCCD[x];
    if (!chain.getBones) continue;
    chain.m_Bones = {};
    std::vector<Ref<Node>>& bones = chain.m_Bones.items();
    const Node* base = chain.baseBone.get();
    bool metBase = false;
    for (Node* n = chain.effector.get(); n && !metBase; n = n->parent()) {
      bones.emplace_back(n);
      metBase = n == base;
    }
    if (!metBase) {
      // Left empty, the chain is skipped by the solve; the later chains
      // are still built.
      log().error(kNotAnAncestor);
      chain.m_Bones = {};
    }
  }
}

void CcdChainSolver::RotateBone(Node& effector, Node& bone, Vec3 goalPosition) {
  const Vec3 b = bone.position();
  const engine::Quat turn = engine::fromToRotation(effector.position() - b, goalPosition - b);
  bone.setRotation(turn * bone.rotation());
}

void CcdChainSolver::Solve() {
  for (x = 0; x < ikCCD.length(); ++x)
    if (ikCCD[x].m_Bones.length() > 0) solveChain(ikCCD[x]);
}

void CcdChainSolver::solveChain(IKCCD& chain) {
  Node& effector = *chain.m_Bones[0];
  const int count = chain.m_Bones.length();
  if (count > kMaxChainBones)
    engine::raiseFault("a CCD chain of " + engine::formatInt(count) + " bones is longer than " +
                       engine::formatInt(kMaxChainBones));
  const Vec3 p = effector.position();
  const Vec3 target = p + (chain.goal->position() - p) * engine::clamp01(chain.weight);
  const auto arrived = [&] {
    return engine::sqrLength(effector.position() - target) <= chain.sqrDistError;
  };
  // One series at least, maxIterationCount + 1 at most. Sweep j turns the
  // nodes 1 to j + 2, so the last sweep of a series reaches the base bone.
  long long series = 0;
  do {
    for (int j = 0; j < count - 2; ++j)
      for (int i = 1; i < j + 3 && i < count; ++i) {
        RotateBone(effector, *chain.m_Bones[i], target);
        if (arrived()) return;
      }
    if (arrived()) return;
    ++series;
  } while (series <= chain.maxIterationCount);
}

}  // namespace live_ik
