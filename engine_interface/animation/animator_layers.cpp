/*
 * Turns a controller's names into indexes once, so that stepping a layer compares integers instead
 * of strings. Compiling copies the states first, then resolves the entry and the transitions
 * against them, and reports what it cannot resolve. Playback then keeps a state index and an
 * unwrapped time in seconds per layer: a step either serves a pending play request or advances the
 * time and takes at most one transition. The indexes hold only for the layer and the parameter
 * order they were compiled from.
 */
#include "engine_interface/animation/animator_layers.hpp"

#include <cmath>

#include "engine_interface/animation/humanoid_clips.hpp"

namespace engine {

namespace {
std::string place(std::size_t layer, std::string_view rest) {
  return "layers/" + std::to_string(layer) + "/" + std::string(rest);
}

// Both sides must agree: Greater on an Int gives false == false and fits, while Greater on a
// Trigger gives false == true and does not.
bool conditionFits(AnimatorParameterType type, ConditionMode mode) {
  const bool flagMode = mode == ConditionMode::If || mode == ConditionMode::IfNot;
  const bool flagType =
      type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  return flagMode == flagType;
}
}  // namespace

// With duplicate names the first state wins, so a later one cannot be reached by name.
int CompiledLayer::stateIndex(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == state) return static_cast<int>(i);
  return -1;
}

namespace {
using ErrorSink = std::function<void(const std::string&)>;

// The transition with its names resolved, or none after reporting what spoils
// it; `at` is its place in the controller.
std::optional<CompiledTransition> compileTransition(const AnimatorTransition& t,
                                                    const CompiledLayer& layer,
                                                    const AnimatorParameters& parameters,
                                                    const std::string& at, const ErrorSink& error) {
  CompiledTransition compiled;
  const bool fromAny = t.from == AnimatorTransition::kAnyState;
  compiled.from = fromAny ? -1 : layer.stateIndex(t.from);
  compiled.to = layer.stateIndex(t.to);
  // An any-state source also has index -1, so `fromAny` must be tested before -1 can mean an
  // unknown name.
  if (!fromAny && compiled.from < 0) {
    error(at + "/from: no state \"" + t.from + "\"");
    return std::nullopt;
  }
  if (compiled.to < 0) {
    error(at + "/to: no state \"" + t.to + "\"");
    return std::nullopt;
  }
  // The loop goes on after a bad condition so that each one is reported. The whole transition is
  // then dropped, because without one of its conditions it would be taken too easily.
  bool usable = true;
  for (std::size_t ci = 0; ci < t.conditions.items().size(); ++ci) {
    const TransitionCondition& c = t.conditions.items()[ci];
    const std::string where = at + "/conditions/" + std::to_string(ci);
    const int p = parameters.indexOf(c.parameter);
    if (p < 0) {
      error(where + ": no parameter \"" + c.parameter + "\"");
      usable = false;
    } else if (!conditionFits(parameters.at(p).type, c.mode)) {
      error(where + ": the mode does not fit the " +
            std::string(parameterTypeName(parameters.at(p).type)) + " \"" + c.parameter + "\"");
      usable = false;
    } else {
      compiled.conditions.push_back({p, c.mode, c.threshold});
    }
  }
  if (!usable) return std::nullopt;
  if (t.hasExitTime) compiled.exitTime = t.exitTime;
  compiled.offset = t.offset;
  return compiled;
}
}  // namespace

std::vector<CompiledLayer> compileController(AnimatorController& controller,
                                             const AnimatorParameters& parameters,
                                             const ErrorSink& error) {
  std::vector<CompiledLayer> layers;
  for (std::size_t li = 0; li < controller.layers.items().size(); ++li) {
    const AnimatorLayer& source = controller.layers.items()[li];
    CompiledLayer layer{source.name, source.weight, source.ikPass, -1, {}, {}};
    for (const AnimatorState& s : source.states) {
      if (Clip* clip = s.clip.get(); clip && !expandBuiltinClip(*clip))
        error("clip \"" + clip->name() + "\" names no built-in clip \"" + clip->builtin + "\"");
      // The state is added even when its clip was reported, which keeps the indexes equal to those
      // in the source layer.
      layer.states.push_back({s.name, s.clip, s.speed});
    }
    if (!layer.states.empty()) {
      // From here on a layer with states has a valid entry: an unknown name is reported and falls
      // back to state 0. Only a layer without states keeps -1.
      layer.entry = source.entry.empty() ? 0 : layer.stateIndex(source.entry);
      if (layer.entry < 0) {
        error(place(li, "entry") + ": no state \"" + source.entry + "\"");
        layer.entry = 0;
      }
    }
    // `ti` counts source transitions, so a reported place stays right after earlier ones were
    // dropped.
    for (std::size_t ti = 0; ti < source.transitions.items().size(); ++ti)
      if (auto t = compileTransition(source.transitions.items()[ti], layer, parameters,
                                     place(li, "transitions/" + std::to_string(ti)), error))
        layer.transitions.push_back(std::move(*t));
    layers.push_back(std::move(layer));
  }
  return layers;
}

// Also discards a pending play request, which would otherwise override the entry state on the next
// step.
void LayerPlayback::restart(const CompiledLayer& layer) {
  request_.reset();
  state_ = -1;
  time_ = 0;
  if (layer.entry >= 0) enter(layer, layer.entry, 0);
}

// `state` must be a valid index, as it is not checked here. A normalized time of 0.25 in a 2
// second clip becomes 0.5 seconds; a time that is not finite starts the state at 0.
void LayerPlayback::enter(const CompiledLayer& layer, int state, float normalizedTime) {
  state_ = state;
  const float length = layer.states[static_cast<std::size_t>(state)].length();
  time_ = std::isfinite(normalizedTime) ? static_cast<double>(normalizedTime) * length : 0.0;
}

// Not wrapped for looping clips: 5 seconds into a 2 second clip gives 2.5. A state without length
// gives 0.
float LayerPlayback::normalizedTime(const CompiledLayer& layer) const {
  if (state_ < 0) return 0;
  const float length = layer.states[static_cast<std::size_t>(state_)].length();
  return length > 0 ? static_cast<float>(time_ / length) : 0.0f;
}

LayerSpan LayerPlayback::step(const CompiledLayer& layer, AnimatorParameters& parameters,
                              double delta) {
  if (request_) {
    const Request r = *request_;
    request_.reset();
    const int before = state_;
    const double from = time_;
    enter(layer, r.state, r.normalizedTime);
    // A request uses up the step without advancing by `delta`. Within the same state the span runs
    // from the old time to the new one; on a change of state it is empty, since the old time
    // belongs to another clip.
    return {state_, before == state_ ? from : time_, time_, true};
  }
  if (state_ < 0) return {};
  const CompiledState& current = layer.states[static_cast<std::size_t>(state_)];
  const double advance = delta * current.speed;
  const LayerSpan span{state_, time_, time_ + (std::isfinite(advance) ? advance : 0.0), false};
  // The time moves before the transitions are tested, so an exit time reached in this frame counts
  // at once.
  time_ = span.to;
  for (const CompiledTransition& t : layer.transitions) {
    if (!allowed(layer, t, parameters)) continue;
    // Triggers are cleared only once the whole transition is allowed; a failed test leaves them
    // set for later transitions or frames.
    for (const CompiledCondition& c : t.conditions)
      if (parameters.at(c.parameter).type == AnimatorParameterType::Trigger)
        parameters.at(c.parameter).flag = false;
    enter(layer, t.to, t.offset);
    // Order in the layer is priority, and stopping here keeps to one transition per step. The span
    // returned still describes the state that was left.
    break;
  }
  return span;
}

bool LayerPlayback::allowed(const CompiledLayer& layer, const CompiledTransition& t,
                            const AnimatorParameters& parameters) const {
  // An any-state transition is refused while its target is already playing, or it would restart
  // that state each frame its conditions hold. A transition that names the same state as source
  // and target may restart it.
  if (t.from < 0 ? t.to == state_ : t.from != state_) return false;
  if (t.exitTime && normalizedTime(layer) < *t.exitTime) return false;
  for (const CompiledCondition& c : t.conditions)
    if (!parameters.holds(c.parameter, c.mode, c.threshold)) return false;
  return true;
}

}  // namespace engine
