// Shows which way the hips, the shoulders and the body face: every frame it
// draws a line from the middle of each along its plane's normal, one from the
// hips along their sum, and one from the hips along the world forward, as
// debug lines and on the line renderers that are set.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"
#include "engine_interface/services/rendering.hpp"

namespace live_ik {

using engine::Array;
using engine::Ref;
using engine::Vec3;

class showFWD : public engine::Component {
 public:
  struct Line {
    Ref<engine::LineRenderer> lineRender;  // optional
    Array<Vec3> points;
    static void reflect(engine::TypeBuilder<Line>& t);
  };
  using MB = Line;
  using ZR = Line;
  using MHP = Line;
  using MSH = Line;

  struct LR {
    MB midBod;
    ZR zero;
    MHP midHips;
    MSH midShoulders;
    static void reflect(engine::TypeBuilder<LR>& t);
  };

  Ref<engine::Animator> animator;
  Vec3 midHips{0, 0, 0};       // unit normal of the hip plane; zero when it is degenerate
  Vec3 midShoulders{0, 0, 0};  // the shoulder plane's unit normal, negated
  Vec3 midBodyFwd{0, 0, 0};    // the sum of the two, not renormalised
  Vec3 midHips0{0, 0, 0}, midHips1{0, 0, 0};
  Vec3 midShoulders0{0, 0, 0}, midShoulders1{0, 0, 0};
  LR lineRender;

  static void reflect(engine::TypeBuilder<showFWD>& t);

  void update() override;
};

}  // namespace live_ik
