// Cameras: field of view, depth-texture mode, the main camera, and rays from a
// camera through a pointer position on the screen.
#pragma once

#include "engine_interface/core/component.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/physics/collision.hpp"

namespace engine {

// The size in pixels of the screen that pointer positions refer to; the host
// chooses it.
class Screen : public System {
 public:
  using System::System;
  int width() const { return width_; }
  int height() const { return height_; }
  // Raises a Fault unless both are positive.
  void setSize(int width, int height);

 private:
  int width_ = 1920;
  int height_ = 1080;
};

enum class DepthTextureMode { None, Depth, DepthNormals };
constexpr int enumCount(DepthTextureMode) { return 3; }

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, in degrees
  DepthTextureMode depthTextureMode = DepthTextureMode::None;

  static void reflect(TypeBuilder<Camera>& t);

  // The ray from the camera's position through a pointer position given in
  // pixels from the screen's bottom-left corner.
  Ray screenPointToRay(Vec2 pixels) const;

  // The first live camera, in hierarchy order, on a node tagged "MainCamera";
  // null when there is none.
  static Camera* main(Engine& engine);
};

}  // namespace engine
