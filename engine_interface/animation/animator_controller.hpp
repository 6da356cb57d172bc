// Animator controllers (asset kind "controller"): parameters and, per layer, a
// state machine of clips with transitions on parameter conditions.
#pragma once

#include <string>

#include "engine_interface/animation/clip.hpp"
#include "engine_interface/core/array.hpp"
#include "engine_interface/core/asset.hpp"
#include "engine_interface/core/object.hpp"
#include "engine_interface/core/reflect.hpp"

namespace engine {

enum class AnimatorParameterType { Float = 0, Int = 1, Bool = 2, Trigger = 3 };
constexpr int enumCount(AnimatorParameterType) { return 4; }

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;  // also a trigger's starting state

  static void reflect(TypeBuilder<AnimatorParameter>& t);
};

// If and IfNot test a bool or trigger; the comparisons test a float or int
// against the threshold.
enum class ConditionMode { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
constexpr int enumCount(ConditionMode) { return 6; }

struct TransitionCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;

  static void reflect(TypeBuilder<TransitionCondition>& t);
};

// Taken in the first frame in which all conditions hold (and, with an exit
// time, the source state's normalized time has reached it). The destination
// starts at `offset` normalized time. Triggers that a transition tests are
// consumed when it is taken.
struct AnimatorTransition {
  static constexpr const char* kAnyState = "*";

  std::string from;  // a state name, or kAnyState
  std::string to;
  Array<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float offset = 0;

  static void reflect(TypeBuilder<AnimatorTransition>& t);
};

struct AnimatorState {
  std::string name;
  Ref<Clip> clip;  // none: a state that only holds time
  float speed = 1;

  static void reflect(TypeBuilder<AnimatorState>& t);
};

// Layer 0 is the base pose; a later layer overrides the nodes that its
// current clip animates, blended by its weight.
struct AnimatorLayer {
  std::string name;
  float weight = 1;
  bool ikPass = false;
  std::string entry;  // the first state when empty
  Array<AnimatorState> states;
  Array<AnimatorTransition> transitions;

  static void reflect(TypeBuilder<AnimatorLayer>& t);
};

class AnimatorController : public Asset {
 public:
  Array<AnimatorParameter> parameters;
  Array<AnimatorLayer> layers;

  static void reflect(TypeBuilder<AnimatorController>& t);
  // Every state and parameter a transition names must exist.
  static void check(AnimatorController& controller, LoadContext& ctx);
  static const AssetKind& kind() { return assetKind<AnimatorController>("controller"); }
};

}  // namespace engine
