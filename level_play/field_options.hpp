// Storage flags shared by the game's components.
#pragma once

#include "engine_interface/reflect.hpp"

namespace level_play {

// A private field that the scene does not store: registered for the panel's
// reads and for cloning, hidden and never written to scene files.
inline engine::FieldOptions privateField() {
  engine::FieldOptions o = engine::unstored();
  o.hidden = true;
  o.isPrivate = true;
  return o;
}

}  // namespace level_play
