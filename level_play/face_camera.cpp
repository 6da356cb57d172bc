/*
 * Looks up the main camera once, at start, so a later change of main camera is not followed; the
 * turning keeps Y as up.
 */
#include "level_play/face_camera.hpp"

#include "engine_interface/services/camera.hpp"

namespace level_play {

void FaceCamera::reflect(engine::TypeBuilder<FaceCamera>& t) {
  t.field("cameraTr", &FaceCamera::cameraTr, engine::privateField());
}

void FaceCamera::start() {
  const engine::Camera* camera = engine::Camera::main(engine());
  cameraTr = camera ? &camera->node() : nullptr;
}

void FaceCamera::lateUpdate() { node().lookAt(*cameraTr, engine::Vec3(0, 1, 0)); }

}  // namespace level_play
