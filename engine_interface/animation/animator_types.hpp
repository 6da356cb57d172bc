// The small value types of the animator's interface: IK goals and hints,
// target-matching requests and the record of a layer's current state.
#pragma once

#include <string>

#include "engine_interface/core/maths.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
constexpr int enumCount(AvatarIKGoal) { return 4; }

// The middle joints that set each limb's bend plane.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };
constexpr int enumCount(AvatarIKHint) { return 4; }

// The body part that target matching brings to its target.
enum class AvatarTarget {
  Root = 0,
  Body = 1,
  LeftFoot = 2,
  RightFoot = 3,
  LeftHand = 4,
  RightHand = 5
};
constexpr int enumCount(AvatarTarget) { return 6; }

struct MatchTargetWeightMask {
  Vec3 position{1, 1, 1};  // per world axis, 0 to 1
  float rotation = 1;
};

struct MatchTargetRequest {
  Vec3 position{0, 0, 0};
  Quat rotation = identity();
  AvatarTarget part = AvatarTarget::Root;
  MatchTargetWeightMask mask;
  float startNormalizedTime = 0;
  float endNormalizedTime = 1;
};

// A layer's current state. `normalizedTime` counts completed loops in its
// integer part; `length` is the clip's length in seconds (0 without a clip).
struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  float normalizedTime = 0;
  bool loop = false;

  static void reflect(TypeBuilder<AnimatorStateInfo>& t) {
    t.field("name", &AnimatorStateInfo::name)
        .field("length", &AnimatorStateInfo::length)
        .field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .field("loop", &AnimatorStateInfo::loop);
  }
};

}  // namespace engine
