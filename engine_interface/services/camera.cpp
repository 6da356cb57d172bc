#include "engine_interface/services/camera.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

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

namespace {
// Child indices from the top level down to the node.
std::vector<std::size_t> hierarchyPlace(const Node& node) {
  std::vector<std::size_t> place;
  for (const Node* n = &node; n != nullptr; n = n->parent()) {
    const auto& siblings = n->parent() ? n->parent()->children() : n->scene().root().children();
    place.push_back(static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), n) -
                                             siblings.begin()));
  }
  std::reverse(place.begin(), place.end());
  return place;
}
}  // namespace

// The first in hierarchy order among the live cameras on "MainCamera" nodes,
// found among the cameras rather than the scene's nodes. A node's own
// cameras come in creation order, the order of the camera list.
Camera* Camera::main(Engine& engine) {
  if (!engine.hasScene()) return nullptr;
  Camera* best = nullptr;
  engine.enabledOfType(typeOf<Camera>()).forEach([&](Component& c) {
    if (!Engine::isLive(c) || c.node().tag() != "MainCamera") return;
    if (best &&
        (&c.node() == &best->node() || hierarchyPlace(best->node()) <= hierarchyPlace(c.node())))
      return;
    best = static_cast<Camera*>(&c);
  });
  return best;
}

}  // namespace engine
