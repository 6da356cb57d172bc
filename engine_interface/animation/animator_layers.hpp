// An animator controller compiled for playback, and the per-frame stepping of
// one layer's state machine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine_interface/animation/animator_controller.hpp"
#include "engine_interface/animation/animator_parameters.hpp"

namespace engine {

struct CompiledState {
  std::string name;
  Ref<Clip> clip;
  float speed = 1;

  float length() const { return clip ? clip->length : 0.0f; }
};

struct CompiledCondition {
  int parameter = 0;
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct CompiledTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<CompiledCondition> conditions;
  std::optional<float> exitTime;
  float offset = 0;
};

struct CompiledLayer {
  std::string name;
  float weight = 1;
  bool ikPass = false;
  int entry = -1;  // -1: the layer has no states
  std::vector<CompiledState> states;
  std::vector<CompiledTransition> transitions;

  int stateIndex(std::string_view state) const;  // -1 when there is none
};

// Resolves state and parameter names. Each problem is reported through
// `error`, naming its place in the controller, and the transition or
// condition it spoils is left out. Built-in clips are made here.
std::vector<CompiledLayer> compileController(AnimatorController& controller,
                                             const AnimatorParameters& parameters,
                                             const std::function<void(const std::string&)>& error);

// The span a layer played in one frame, in seconds of its state.
struct LayerSpan {
  int state = -1;
  double from = 0;
  double to = 0;
  bool jumped = false;  // a play request moved the time: no events fire
};

class LayerPlayback {
 public:
  void restart(const CompiledLayer& layer);
  void requestPlay(int state, float normalizedTime) { request_ = {state, normalizedTime}; }

  // Serves a play request, or advances the time by `delta` and takes the
  // first transition whose conditions hold.
  LayerSpan step(const CompiledLayer& layer, AnimatorParameters& parameters, double delta);

  int state() const { return state_; }
  double time() const { return time_; }
  float normalizedTime(const CompiledLayer& layer) const;

 private:
  void enter(const CompiledLayer& layer, int state, float normalizedTime);
  bool allowed(const CompiledLayer& layer, const CompiledTransition& t,
               const AnimatorParameters& parameters) const;

  struct Request {
    int state;
    float normalizedTime;
  };
  int state_ = -1;
  double time_ = 0;
  std::optional<Request> request_;
};

}  // namespace engine
