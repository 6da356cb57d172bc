#include "curve_editing/dd_cam_selector.hpp"

namespace curve_editing {

void DDCamSelector::reflect(engine::TypeBuilder<DDCamSelector>& t) {
  t.field("dropdown", &DDCamSelector::dropdown)
      .field("cams", &DDCamSelector::cams)
      .field("i", &DDCamSelector::i, engine::privateField())
      .method("DDSetCam", &DDCamSelector::DDSetCam);
}

// A value that is no index of `cams` leaves every camera off and faults.
void DDCamSelector::DDSetCam() {
  for (i = 0; i < cams.length(); ++i) cams[i]->node().setActive(false);
  cams[dropdown->value()]->node().setActive(true);
}

}  // namespace curve_editing
