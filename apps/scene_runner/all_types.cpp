/*
 * Fills the global registries, first with the engine's own types, then the samples' and each
 * library's; scene loading, --types and --describe look names up there, so this has to run before
 * them.
 */
#include "apps/scene_runner/all_types.hpp"

#include "apps/scene_runner/samples.hpp"
#include "curve_editing/register_types.hpp"
#include "engine_interface/builtin_types.hpp"
#include "level_play/level_play_types.hpp"
#include "live_ik/register_types.hpp"
#include "motion_recorder/register_types.hpp"
#include "pose_correction/register_types.hpp"

namespace runner {

void registerAllTypes() {
  engine::registerBuiltinTypes();
  registerSampleTypes();
  level_play::registerLevelPlayTypes();
  live_ik::registerLiveIkTypes();
  curve_editing::registerCurveEditingTypes();
  motion_recorder::registerMotionRecorderTypes();
  pose_correction::registerPoseCorrectionTypes();
}

}  // namespace runner
