// The game's effect components. Each keeps its state and draws nothing.
#pragma once

#include "engine_interface/core/component.hpp"

namespace engine {

// Shatters its model when set off; counts how often that was asked.
class MeshDestruction : public Component {
 public:
  static void reflect(TypeBuilder<MeshDestruction>& t);
  void setOff() { ++timesSetOff_; }
  int timesSetOff() const { return timesSetOff_; }

 private:
  int timesSetOff_ = 0;
};

// Cuts the character it sits on; switched with the component's enabled switch.
class CharacterSlicer : public Component {
 public:
  static void reflect(TypeBuilder<CharacterSlicer>&) {}
};

// A material effect on the character; switched with the component's enabled
// switch.
class MaterialEffect : public Component {
 public:
  static void reflect(TypeBuilder<MaterialEffect>&) {}
};

}  // namespace engine
