/*
 * Finds the PlayerController on its node or above at start, then sets that runner's onIdle flag
 * each time OnIdle is called.
 */
#include "level_play/events_caller.hpp"

#include "level_play/player_controller.hpp"

namespace level_play {

void EventsCaller::reflect(engine::TypeBuilder<EventsCaller>& t) {
  t.field("playerCtrl", &EventsCaller::playerCtrl, engine::privateField())
      .method("OnIdle", &EventsCaller::OnIdle);
}

void EventsCaller::start() { playerCtrl = node().getComponentInParent<PlayerController>(); }

void EventsCaller::OnIdle() { playerCtrl->onIdle = true; }

}  // namespace level_play
