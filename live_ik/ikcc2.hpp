// CCD chains solved late in every frame, bending the pose that animation gave
// the nodes in that frame.
#pragma once

#include "live_ik/ccd_chain_solver.hpp"

namespace live_ik {

class IKCC2 : public CcdChainSolver {
 public:
  using Base = CcdChainSolver;
  static void reflect(engine::TypeBuilder<IKCC2>&) {}
  void lateUpdate() override { Solve(); }
};

}  // namespace live_ik
