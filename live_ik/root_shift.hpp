// Anchors the character to marker nodes during windows of its clip: while a
// window is open its marker's position is captured once, and the root is
// placed so that the marker keeps that place in x and z.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

using engine::Array;
using engine::Node;
using engine::Ref;
using engine::Vec3;

class rootShift : public engine::Component {
 public:
  Ref<engine::Animator> animator;
  engine::AnimatorStateInfo animStateInfo;
  float NTime = 0;
  Vec3 offset0{0, 0, 0};
  Array<Ref<Node>> T;  // one marker per window
  // Window k is open while nTimeStart[k] < NTime < nTimeEnd[k].
  Array<float> nTimeStart, nTimeEnd;
  int x = 0;  // the window open last
  int i = 0;
  Array<Vec3> TPX;  // captured marker positions; zero: not yet captured
  Vec3 newP{0, 0, 0};

  static void reflect(engine::TypeBuilder<rootShift>& t);

  void start() override;
  void update() override;
  bool handlesRootMotion() const override { return true; }
  void onRootMotion() override;
  void lateUpdate() override;
};

}  // namespace live_ik
