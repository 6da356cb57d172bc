/*
 * Asks the engine for the type descriptions of three components, which makes them known to scene
 * files.
 */
#include "motion_recorder/register_types.hpp"

#include "motion_recorder/ik_record_n_play.hpp"
#include "motion_recorder/record_n_play.hpp"
#include "motion_recorder/solvane_ik.hpp"

namespace motion_recorder {

void registerMotionRecorderTypes() {
  engine::typeOf<SolvaneIK>();
  engine::typeOf<RecordNPlay>();
  engine::typeOf<ikRecordNPlay>();
}

}  // namespace motion_recorder
