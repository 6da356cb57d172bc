/*
 * Collects the camera, its field of view, the two nodes above it and the player's node, all in
 * start.
 */
#include "level_play/camera_controller.hpp"

#include "level_play/game_manager.hpp"

namespace level_play {

void CameraController::reflect(engine::TypeBuilder<CameraController>& t) {
  t.field("parentTr", &CameraController::parentTr, engine::privateField())
      .field("grandParentTr", &CameraController::grandParentTr, engine::privateField())
      .field("playerTr", &CameraController::playerTr, engine::privateField())
      .field("cam", &CameraController::cam, engine::privateField())
      .field("fieldOfView", &CameraController::fieldOfView, engine::privateField());
}

void CameraController::start() {
  parentTr = node().parent();
  // A node without a parent gets a null grandparent instead of a fault.
  grandParentTr = parentTr ? parentTr->parent() : nullptr;
  // Both instnce and playerTr are set in GameManager::awake, which therefore has to run before
  // this.
  playerTr = GameManager::instnce->playerTr;
  cam = node().getComponent<engine::Camera>();
  fieldOfView = cam->fieldOfView;
}

}  // namespace level_play
