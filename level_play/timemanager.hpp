// The slow-motion manager: sets the time scale through a one-step routine.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace level_play {

class Timemanager : public engine::Component {
 public:
  static inline engine::Ref<Timemanager> timemangerScript;

  static void reflect(engine::TypeBuilder<Timemanager>& t);

  void awake() override;
  void timemodifier(float time);

 private:
  // Sets the time scale at once and ends in the next frame.
  engine::Routine timemodifierIE(float time);
};

}  // namespace level_play
