// CCD chains that are built when enabled and solved only when Solve is called.
#pragma once

#include "live_ik/ccd_chain_solver.hpp"

namespace live_ik {

class IKCC1 : public CcdChainSolver {
 public:
  using Base = CcdChainSolver;
  static void reflect(engine::TypeBuilder<IKCC1>&) {}
};

}  // namespace live_ik
