// The reload button: reloads the active scene by its name, so every component
// starts again from its stored values.
#pragma once

#include <string>

#include "engine_interface/core/engine.hpp"

namespace curve_editing {

class BClicks : public engine::Component {
 public:
  static void reflect(engine::TypeBuilder<BClicks>& t);

  void rePlay();

 private:
  std::string loadedlevel;
};

}  // namespace curve_editing
