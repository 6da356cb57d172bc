/*
 * Registers the fields of the controller's types by name for reflection and checks a loaded
 * controller. The check has no rules of its own: it fills a temporary parameter set from the
 * declared defaults, runs the compile step that builds the playback layers, and turns the first
 * reported problem into a load failure. A rule added to the compile step is therefore enforced by
 * the check too.
 */
#include "engine_interface/animation/animator_controller.hpp"

#include "engine_interface/animation/animator_layers.hpp"
#include "engine_interface/animation/animator_parameters.hpp"

namespace engine {

void AnimatorParameter::reflect(TypeBuilder<AnimatorParameter>& t) {
  t.field("name", &AnimatorParameter::name)
      .field("type", &AnimatorParameter::type)
      .field("defaultFloat", &AnimatorParameter::defaultFloat)
      .field("defaultInt", &AnimatorParameter::defaultInt)
      .field("defaultBool", &AnimatorParameter::defaultBool);
}

void TransitionCondition::reflect(TypeBuilder<TransitionCondition>& t) {
  t.field("parameter", &TransitionCondition::parameter)
      .field("mode", &TransitionCondition::mode)
      .field("threshold", &TransitionCondition::threshold);
}

void AnimatorTransition::reflect(TypeBuilder<AnimatorTransition>& t) {
  t.field("from", &AnimatorTransition::from)
      .field("to", &AnimatorTransition::to)
      .field("conditions", &AnimatorTransition::conditions)
      .field("hasExitTime", &AnimatorTransition::hasExitTime)
      .field("exitTime", &AnimatorTransition::exitTime)
      .field("offset", &AnimatorTransition::offset);
}

void AnimatorState::reflect(TypeBuilder<AnimatorState>& t) {
  t.field("name", &AnimatorState::name)
      .field("clip", &AnimatorState::clip)
      .field("speed", &AnimatorState::speed);
}

void AnimatorLayer::reflect(TypeBuilder<AnimatorLayer>& t) {
  t.field("name", &AnimatorLayer::name)
      .field("weight", &AnimatorLayer::weight)
      .field("ikPass", &AnimatorLayer::ikPass)
      .field("entry", &AnimatorLayer::entry)
      .field("states", &AnimatorLayer::states)
      .field("transitions", &AnimatorLayer::transitions);
}

void AnimatorController::reflect(TypeBuilder<AnimatorController>& t) {
  t.field("parameters", &AnimatorController::parameters)
      .field("layers", &AnimatorController::layers);
}

}  // namespace engine

namespace engine {

void AnimatorController::check(AnimatorController& controller, LoadContext& ctx) {
  AnimatorParameters parameters;
  // Compiling looks parameters up by name and type, so the set has to be filled first; left empty,
  // every condition would be reported as naming no parameter.
  parameters.reset(controller.parameters);
  std::string first;
  // The returned layers are dropped, since only the reports matter here. Compiling carries on
  // after a problem, so the callback keeps the first and ignores the rest.
  compileController(controller, parameters, [&](const std::string& problem) {
    if (first.empty()) first = problem;
  });
  if (first.empty()) return;
  // Problems read "<place in the controller>: <what>".
  const auto colon = first.find(": ");
  if (colon == std::string::npos) ctx.fail(first);
  // For `layers/0/entry: no state "Run"` the pointer gains `/layers/0/entry` and the message
  // becomes `no state "Run"`; the 2 skips the colon and the space.
  ctx.pointer += "/" + first.substr(0, colon);
  ctx.fail(first.substr(colon + 2));
}

}  // namespace engine
