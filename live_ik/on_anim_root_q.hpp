// Holds the character's or its hips' rotation at a target rotation, turns the
// body after a master node, asks the animation system to match a body part's
// rotation over part of the clip, and clears chosen position axes. Takes root
// motion over and never applies it.
#pragma once

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/engine.hpp"

namespace live_ik {

using engine::Node;
using engine::Quat;
using engine::Ref;
using engine::Vec3;

class onAnimRootQ : public engine::Component {
 public:
  enum class x { x = 0, z = 1 };
  friend constexpr int enumCount(x) { return 2; }

  Ref<engine::Animator> animator;
  Ref<Node> hip;  // the hips bone, found before the first frame
  bool continuousR = false;
  Ref<Node> masterR;  // optional
  bool useMatch = false;
  // The part to match; for continuousR, Root holds the own node and Body the hips.
  engine::AvatarTarget avtarg = engine::AvatarTarget::Root;
  Quat targetR = engine::identity();  // the own node's rotation from the first frame on
  float startT = 0.5f;
  float endT = 1;
  bool zeroOut = false;
  x zero = x::x;  // the horizontal axis to clear
  bool zeroY = false;
  Vec3 P{0, 0, 0};

  static void reflect(engine::TypeBuilder<onAnimRootQ>& t);

  void start() override;
  void update() override;
  bool handlesRootMotion() const override { return true; }
  void onRootMotion() override;
  void lateUpdate() override;
};

}  // namespace live_ik
