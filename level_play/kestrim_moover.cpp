/*
 * Moves the node by at most speed per physics step toward a goal that is negated on arrival. From
 * (2, 1, 0) with distance 4 the first goal is (-2, 1, 0) and the next (2, -1, 0), so y and z
 * change sign too.
 */
#include "level_play/kestrim_moover.hpp"

namespace level_play {

namespace {

constexpr float kArrival = 0.1f;  // this close to the goal, the goal mirrors

}  // namespace

void KESTRIM_Moover::reflect(engine::TypeBuilder<KESTRIM_Moover>& t) {
  t.field("distance", &KESTRIM_Moover::distance)
      .field("speed", &KESTRIM_Moover::speed, engine::slider(0.01f, 0.5f))
      .field("posToMoove", &KESTRIM_Moover::posToMoove, engine::privateField());
}

void KESTRIM_Moover::start() { posToMoove = node().localPosition() - engine::Vec3(distance, 0, 0); }

void KESTRIM_Moover::fixedUpdate() {
  const engine::Vec3 moved = engine::moveTowards(node().localPosition(), posToMoove, speed);
  node().setLocalPosition(moved);
  if (engine::distance(moved, posToMoove) < kArrival) posToMoove = -posToMoove;
}

}  // namespace level_play
