/*
 * Makes the component types known to the engine by calling typeOf for one after another and
 * dropping the results.
 */
#include "live_ik/register_types.hpp"

#include "live_ik/hip_blendx.hpp"
#include "live_ik/ikcc1.hpp"
#include "live_ik/ikcc2.hpp"
#include "live_ik/limit_hip_r.hpp"
#include "live_ik/match_root.hpp"
#include "live_ik/offset_hips.hpp"
#include "live_ik/on_anim_ik.hpp"
#include "live_ik/on_anim_root_p.hpp"
#include "live_ik/on_anim_root_q.hpp"
#include "live_ik/play_root_m.hpp"
#include "live_ik/play_time1.hpp"
#include "live_ik/root_shift.hpp"
#include "live_ik/show_fwd.hpp"

namespace live_ik {

// A new component needs its header included above and its own call here, and the function has to
// run before scene files that use these types are loaded.
void registerLiveIkTypes() {
  engine::typeOf<IKCC1>();
  engine::typeOf<IKCC2>();
  engine::typeOf<onAnimIK>();
  engine::typeOf<offsetHips>();
  engine::typeOf<hipBLENDX>();
  engine::typeOf<limitHipR>();
  engine::typeOf<playRootM>();
  engine::typeOf<onAnimRootP>();
  engine::typeOf<onAnimRootQ>();
  engine::typeOf<matchRoot>();
  engine::typeOf<rootShift>();
  engine::typeOf<playTime1>();
  engine::typeOf<showFWD>();
}

}  // namespace live_ik
