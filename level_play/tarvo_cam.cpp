/*
 * Takes playerTr from GameManager once, at start, so instnce must be set by then and a playerTr
 * assigned later does not reach the camera.
 */
#include "level_play/tarvo_cam.hpp"

#include "level_play/game_manager.hpp"

namespace level_play {

void TarvoCam::reflect(engine::TypeBuilder<TarvoCam>& t) {
  t.field("c_VirtualCamera", &TarvoCam::c_VirtualCamera, engine::privateField())
      .field("target", &TarvoCam::target, engine::privateStored());
}

void TarvoCam::start() {
  target = GameManager::instnce->playerTr;
  c_VirtualCamera = node().getComponent<engine::VirtualCamera>();
  c_VirtualCamera->lookAt = target;
  c_VirtualCamera->follow = target;
}

}  // namespace level_play
