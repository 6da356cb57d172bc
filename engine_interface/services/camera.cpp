#include "engine_interface/services/camera.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "engine_interface/core/node.hpp"
#include "engine_interface/core/scene.hpp"

namespace engine {

void Screen::setSize(int width, int height) {
  if (width <= 0 || height <= 0)
    raiseFault("screen size " + std::to_string(width) + "x" + std::to_string(height) +
               " is not positive");
  width_ = width;
  height_ = height;
}

void Camera::reflect(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView).field("depthTextureMode", &Camera::depthTextureMode);
}

Ray Camera::screenPointToRay(Vec2 pixels) const {
  const Screen& screen = engine().system<Screen>();
  const float w = static_cast<float>(screen.width());
  const float h = static_cast<float>(screen.height());
  const float tanHalf = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
  const Vec3 local((2 * pixels.x / w - 1) * tanHalf * w / h, (2 * pixels.y / h - 1) * tanHalf, 1);
  return Ray{node().position(), normalized(rotate(node().rotation(), local))};
}

Camera* Camera::main(Engine& engine) {
  if (!engine.hasScene()) return nullptr;
  for (Node* n : engine.activeScene().allNodes()) {
    if (n->tag() != "MainCamera") continue;
    for (Camera* c : n->getComponents<Camera>())
      if (Engine::isLive(*c)) return c;
  }
  return nullptr;
}

}  // namespace engine
