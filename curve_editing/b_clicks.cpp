/*
 * Stores the active scene's name in a registered private field, then asks the engine to load that
 * name.
 */
#include "curve_editing/b_clicks.hpp"

namespace curve_editing {

void BClicks::reflect(engine::TypeBuilder<BClicks>& t) {
  t.field("loadedlevel", &BClicks::loadedlevel, engine::privateField())
      .method("rePlay", &BClicks::rePlay);
}

void BClicks::rePlay() {
  loadedlevel = engine().activeScene().name();
  engine().loadScene(loadedlevel);
}

}  // namespace curve_editing
