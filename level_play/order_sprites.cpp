/*
 * Publishes two stored sorting values under their field names; nothing here applies them.
 */
#include "level_play/order_sprites.hpp"

namespace level_play {

void OrderSprites::reflect(engine::TypeBuilder<OrderSprites>& t) {
  t.field("sortingOrderStart", &OrderSprites::sortingOrderStart)
      .field("b_increase", &OrderSprites::b_increase);
}

}  // namespace level_play
