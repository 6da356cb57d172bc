/*
 * Publishes itself on awake through a static reference and changes the time scale on request; no
 * step here restores the earlier scale.
 */
#include "level_play/timemanager.hpp"

namespace level_play {

void Timemanager::reflect(engine::TypeBuilder<Timemanager>& t) {
  t.method("timemodifier", &Timemanager::timemodifier);
}

void Timemanager::awake() { timemangerScript = this; }

void Timemanager::timemodifier(float time) { startRoutine(timemodifierIE(time)); }

engine::Routine Timemanager::timemodifierIE(float time) {
  this->time().setTimeScale(time);
  co_await engine::nextFrame();
}

}  // namespace level_play
