/*
 * Touches the type description of each listed component once and discards the result, so the calls
 * matter for their effect alone. The function keeps no state of its own and takes nothing from the
 * scene, so it can run before any of these components exists.
 */
#include "level_play/level_play_types.hpp"

#include "level_play/camera_controller.hpp"
#include "level_play/depth_texture.hpp"
#include "level_play/enemy_controller.hpp"
#include "level_play/events_caller.hpp"
#include "level_play/face_camera.hpp"
#include "level_play/game_manager.hpp"
#include "level_play/indicator_controller.hpp"
#include "level_play/kestrim_dispenser.hpp"
#include "level_play/kestrim_moover.hpp"
#include "level_play/kestrim_rotator.hpp"
#include "level_play/level_manager.hpp"
#include "level_play/order_sprites.hpp"
#include "level_play/player_controller.hpp"
#include "level_play/sensor.hpp"
#include "level_play/tarvo_cam.hpp"
#include "level_play/timemanager.hpp"
#include "level_play/ui_manager.hpp"

namespace level_play {

// One line per component type.
void registerLevelPlayTypes() {
  // A new component type needs its header included above and its own line here; otherwise this
  // function does not register it.
  engine::typeOf<GameManager>();
  engine::typeOf<LevelManager>();
  engine::typeOf<UiManager>();
  engine::typeOf<Timemanager>();
  engine::typeOf<IndicatorController>();
  engine::typeOf<PlayerController>();
  engine::typeOf<EnemyController>();
  engine::typeOf<KESTRIM_Dispenser>();
  engine::typeOf<KESTRIM_Moover>();
  engine::typeOf<KESTRIM_Rotator>();
  engine::typeOf<Sensor>();
  engine::typeOf<TarvoCam>();
  engine::typeOf<CameraController>();
  engine::typeOf<FaceCamera>();
  engine::typeOf<DepthTexture>();
  engine::typeOf<EventsCaller>();
  engine::typeOf<OrderSprites>();
}

}  // namespace level_play
