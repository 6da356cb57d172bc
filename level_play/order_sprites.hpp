// Sprite ordering values that the scene keeps; no behaviour.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace level_play {

class OrderSprites : public engine::Component {
 public:
  int sortingOrderStart = 0;
  bool b_increase = true;

  static void reflect(engine::TypeBuilder<OrderSprites>& t);
};

}  // namespace level_play
