/*
 * Calls engine::typeOf once for each of six pose-correction components and drops the results,
 * relying on the calls themselves for the registration; another component type needs its own line
 * here.
 */
#include "pose_correction/register_types.hpp"

#include "pose_correction/fix2_blend01.hpp"
#include "pose_correction/fix2_blend_x.hpp"
#include "pose_correction/fix_blend01.hpp"
#include "pose_correction/fix_blend_x.hpp"
#include "pose_correction/fixer2_anm.hpp"
#include "pose_correction/fixer_anm.hpp"

namespace pose_correction {

void registerPoseCorrectionTypes() {
  engine::typeOf<fixerANM>();
  engine::typeOf<fixer2ANM>();
  engine::typeOf<fixBLENDX>();
  engine::typeOf<fix2BLENDX>();
  engine::typeOf<fix2BLEND01>();
  engine::typeOf<fixBLEND01>();
}

}  // namespace pose_correction
