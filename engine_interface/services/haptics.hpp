// The haptics service: impacts are counted and written to the log at debug
// level.
#pragma once

#include "engine_interface/core/engine.hpp"

namespace engine {

class Haptics : public System {
 public:
  using System::System;
  // Writes "Haptic: medium impact".
  void mediumImpact();
  int mediumImpactCount() const { return mediumImpacts_; }

 private:
  int mediumImpacts_ = 0;
};

}  // namespace engine
