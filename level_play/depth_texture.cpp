/*
 * Switches on depth rendering once, at start, for the Camera component that its node must carry.
 */
#include "level_play/depth_texture.hpp"

namespace level_play {

void DepthTexture::reflect(engine::TypeBuilder<DepthTexture>& t) {
  t.field("cam", &DepthTexture::cam, engine::privateField());
}

void DepthTexture::start() {
  cam = node().getComponent<engine::Camera>();
  cam->depthTextureMode = engine::DepthTextureMode::Depth;
}

}  // namespace level_play
