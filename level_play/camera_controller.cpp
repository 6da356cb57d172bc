#include "level_play/camera_controller.hpp"

#include "level_play/field_options.hpp"
#include "level_play/game_manager.hpp"

namespace level_play {

void CameraController::reflect(engine::TypeBuilder<CameraController>& t) {
  t.field("parentTr", &CameraController::parentTr, privateField())
      .field("grandParentTr", &CameraController::grandParentTr, privateField())
      .field("playerTr", &CameraController::playerTr, privateField())
      .field("cam", &CameraController::cam, privateField())
      .field("fieldOfView", &CameraController::fieldOfView, privateField());
}

void CameraController::start() {
  parentTr = node().parent();
  grandParentTr = parentTr ? parentTr->parent() : nullptr;
  playerTr = GameManager::instnce->playerTr;
  cam = node().getComponent<engine::Camera>();
  fieldOfView = cam->fieldOfView;
}

}  // namespace level_play
