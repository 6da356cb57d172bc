#include "motion_recorder/register_types.hpp"

#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/solvane_ik.hpp"

namespace motion_recorder {

void registerMotionRecorderTypes() {
  engine::typeOf<SolvaneIK>();
  engine::typeOf<RecordNPlay>();
}

}  // namespace motion_recorder
