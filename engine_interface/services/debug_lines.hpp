// Debug lines: drawn for the current frame only, so callers draw them anew
// every frame. The list is cleared at the start of each frame.
#pragma once

#include <vector>

#include "engine_interface/core/engine.hpp"
#include "engine_interface/core/maths.hpp"

namespace engine {

struct DebugLine {
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};
  Color color;
  friend bool operator==(const DebugLine&, const DebugLine&) = default;
};

class DebugLines : public System {
 public:
  using System::System;
  // Written member by member into the list: a line built whole and copied in
  // would be reloaded in pieces that straddle the stores that built it, a
  // stall longer than the copy.
  void draw(Vec3 from, Vec3 to, Color color) {
    DebugLine& line = lines_.emplace_back();
    line.from = from;
    line.to = to;
    line.color = color;
  }
  // The lines drawn so far in this frame.
  const std::vector<DebugLine>& lines() const { return lines_; }

  void frameStart() override { lines_.clear(); }

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace engine
