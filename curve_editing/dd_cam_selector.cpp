#include "curve_editing/dd_cam_selector.hpp"

#include <string>

namespace curve_editing {

void DDCamSelector::reflect(engine::TypeBuilder<DDCamSelector>& t) {
  t.field("dropdown", &DDCamSelector::dropdown)
      .field("cams", &DDCamSelector::cams)
      .field("i", &DDCamSelector::i, engine::privateField())
      .method("DDSetCam", &DDCamSelector::DDSetCam);
}

// A value with no camera at its index changes nothing, so the view stays;
// absent entries are skipped.
void DDCamSelector::DDSetCam() {
  const int value = dropdown->value();
  const engine::Ref<engine::Camera>* chosen =
      value >= 0 && value < cams.length() ? &cams[value] : nullptr;
  if (!chosen || !*chosen) {
    log().warning("DDCamSelector on \"" + node().path() + "\": no camera for dropdown value " +
                  std::to_string(value));
    return;
  }
  for (i = 0; i < cams.length(); ++i)
    if (cams[i]) cams[i]->node().setActive(false);
  (*chosen)->node().setActive(true);
}

}  // namespace curve_editing
