#include "level_play/depth_texture.hpp"

#include "level_play/field_options.hpp"

namespace level_play {

void DepthTexture::reflect(engine::TypeBuilder<DepthTexture>& t) {
  t.field("cam", &DepthTexture::cam, privateField());
}

void DepthTexture::start() {
  cam = node().getComponent<engine::Camera>();
  cam->depthTextureMode = engine::DepthTextureMode::Depth;
}

}  // namespace level_play
