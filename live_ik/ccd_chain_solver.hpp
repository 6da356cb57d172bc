// Chains of scene nodes bent by cyclic coordinate descent so that each chain's
// end node (its effector) reaches a goal node: the chain record and the
// solver that IKCC1 and IKCC2 share. They differ only in when they solve.
#pragma once

#include <string>

#include "engine_interface/core/engine.hpp"

namespace live_ik {

using engine::Array;
using engine::Node;
using engine::Ref;
using engine::Vec3;

struct IKCCD {
  std::string label;  // for the configuration panel only
  Ref<Node> goal;
  Ref<Node> effector;
  Ref<Node> baseBone;  // the effector itself or one of its ancestors
  float sqrDistError = 0.01f;
  float weight = 1;  // clamped to [0, 1] when used
  int maxIterationCount = 10;
  bool getBones = false;  // rebuild m_Bones at every enable
  // Index 0 is the effector, each further entry the parent of the one before,
  // the last one the base bone.
  Array<Ref<Node>> m_Bones;

  static void reflect(engine::TypeBuilder<IKCCD>& t);
};

class CcdChainSolver : public engine::Component {
 public:
  Array<IKCCD> ikCCD;

  static void reflect(engine::TypeBuilder<CcdChainSolver>& t);

  // Builds the node list of every chain whose getBones is on. A chain whose
  // base bone is not met on the walk up from its effector is logged and
  // left empty.
  void onEnable() override;

  // Solves every chain once, in array order; an empty chain is skipped. A
  // chain whose effector arrives ends its own sweeps only.
  void Solve();

  // Turns `bone` so that its direction to `effector` points at `goalPosition`.
  static void RotateBone(Node& effector, Node& bone, Vec3 goalPosition);

 protected:
  CcdChainSolver() = default;

 private:
  // Runs series of sweeps on one chain until its effector arrives.
  void solveChain(IKCCD& chain);

  int x = 0;  // the chain being built or solved
};

}  // namespace live_ik
