/*
 * Turns scene actions read from an input script into closures that run when they are due. A reader
 * takes its fields through ActionFields and refuses what can be judged without a scene. The
 * closure it returns holds copies of the parsed values and looks up its node or component by path
 * in the running engine. So a target need not exist when the script is read, and each lookup sees
 * what earlier actions did.
 */
#include "engine_interface/tooling/scene_actions.hpp"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/input_script.hpp"
#include "engine_interface/files/live_lookup.hpp"
#include "engine_interface/files/scene_paths.hpp"

namespace engine {

namespace {

// A component path read from a script: the node part is found when the
// action is due, the type when the script is read.
struct ComponentAt {
  std::string node;
  // Set by componentPathIn in what it returns; live dereferences it unchecked, so a default-made
  // ComponentAt must not be used.
  const TypeInfo* type = nullptr;

  Component& live(Engine& engine) const { return liveComponent(engine, node, *type); }
};

// The steps rely on a.fail not returning: parts and type are dereferenced right after their
// checks. A type derived from the required one is accepted too, and this check is what lets
// playAction cast its component to Animator.
ComponentAt componentPathIn(ActionFields& a, const TypeInfo* required = nullptr) {
  const std::string text = a.text("path");
  const auto parts = splitComponentPath(text);
  if (!parts)
    a.fail("path", "expected a component path \"node/path:Type\", got " + quoteShort(text));
  const TypeRegistry& registry = TypeRegistry::global();
  const TypeInfo* type = registry.find(parts->type);
  if (!type)
    a.fail("path", "unknown component type " + quoteShort(parts->type) +
                       nearestNote(registry.nearest(parts->type)));
  if (required && !type->derivesFrom(*required))
    a.fail("path", "expected a path to " + required->name + ", got one to " + type->name);
  return {std::string(parts->node), type};
}

// --- move ---

struct Move {
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  bool world = true;

  // Fields left empty keep the node's present values. Scale is set locally in both spaces, so
  // "space" changes only how position and rotation are applied.
  void apply(Node& node) const {
    if (world) {
      if (position) node.setPosition(*position);
      if (rotation) node.setRotation(*rotation);
    } else {
      if (position) node.setLocalPosition(*position);
      if (rotation) node.setLocalRotation(*rotation);
    }
    if (scale) node.setLocalScale(*scale);
  }
};

InputAction moveAction(ActionFields& a) {
  const std::string path = a.text("path");
  Move move;
  if (a.has("position")) move.position = a.vector3("position");
  if (a.has("rotation")) move.rotation = a.rotation("rotation");
  if (a.has("scale")) move.scale = a.vector3("scale");
  if (a.has("space")) {
    const std::string space = a.text("space");
    if (space != "world" && space != "local")
      a.fail("space", "expected \"world\" or \"local\", got " + quoteShort(space));
    move.world = space == "world";
  }
  if (!move.position && !move.rotation && !move.scale)
    a.needs("a \"move\" action needs \"position\", \"rotation\" or \"scale\"");
  return [path, move](ActionRun& run) { move.apply(liveNode(run.engine(), path)); };
}

// --- call ---

MethodArg argumentFor(ActionFields& a, const MethodInfo& method) {
  // Without an "argument" field the result is a default MethodArg, whatever kind the method takes.
  if (!a.has("argument")) return {};
  const Json& given = a.value("argument");
  const auto refuse = [&](const std::string& expected) -> MethodArg {
    a.fail("argument", "method " + quoteShort(method.name) + " takes " + expected);
  };
  // The JSON type is tested before the value is read, so that the refusal names the method. An
  // integer such as 2 passes as a number, while 2.0 is refused where an integer is wanted.
  switch (method.arg) {
    case ArgKind::None:
      return refuse("no argument");
    case ArgKind::Float:
      if (!given.is_number()) return refuse("a number");
      return static_cast<float>(a.number("argument"));
    case ArgKind::Int:
      if (!given.is_number_integer()) return refuse("an integer");
      return a.integer("argument");
    case ArgKind::String:
      if (!given.is_string()) return refuse("a string");
      return a.text("argument");
  }
  return {};
}

// Walks from the type up through its bases, so that inherited methods can be suggested too; a name
// declared at two levels is listed twice.
std::vector<std::string> methodNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const TypeInfo* t = &type; t; t = t->base)
    for (const MethodInfo& m : t->methods) names.push_back(m.name);
  return names;
}

// The method is found at reading time only to check its name and the argument's kind; the closure
// keeps the name and passes it to callMethod on the live component.
InputAction callAction(ActionFields& a) {
  const ComponentAt at = componentPathIn(a);
  const std::string name = a.text("method");
  const MethodInfo* method = at.type->findMethod(name);
  if (!method) {
    const std::vector<std::string> names = methodNames(*at.type);
    a.fail("method", at.type->name + " has no public method " + quoteShort(name) +
                         (names.empty() ? " (it has none)" : nearestNote(name, names)));
  }
  const MethodArg argument = argumentFor(a, *method);
  return [at, name, argument](ActionRun& run) {
    Component& component = at.live(run.engine());
    // A fault in the method is the component's, not the script's: it is
    // logged and the run goes on, as for a button.
    run.engine().guarded(component, name, [&] { component.callMethod(name, argument); });
  };
}

// --- nodes and components on and off ---

InputAction destroyAction(ActionFields& a) {
  const std::string path = a.text("path");
  return [path](ActionRun& run) { run.engine().destroy(liveNode(run.engine(), path)); };
}

// Two closures are nested: the reader keeps the flag given at registration, and the action it
// makes adds the path.
InputActionReader activation(bool active) {
  return [active](ActionFields& a) -> InputAction {
    const std::string path = a.text("path");
    return [path, active](ActionRun& run) { liveNode(run.engine(), path).setActive(active); };
  };
}

InputActionReader enabling(bool enabled) {
  return [enabled](ActionFields& a) -> InputAction {
    const ComponentAt at = componentPathIn(a);
    return [at, enabled](ActionRun& run) { at.live(run.engine()).setEnabled(enabled); };
  };
}

// --- play ---

// Throws unless `state` is a state of `layer` (-1: of any layer).
void requireState(Animator& animator, const std::string& state, int layer) {
  // With 2 layers, index 2 is refused here, while -1 passes and the search below covers each
  // layer.
  if (layer >= animator.layerCount())
    throw std::runtime_error("layer " + std::to_string(layer) + " outside the " +
                             std::to_string(animator.layerCount()) + " layers of the animator");
  // Collected only for the error's suggestion. It stays empty when there is no controller, and the
  // message then says that there are no states.
  std::vector<std::string> names;
  if (animator.controller)
    for (int i = 0; i < animator.controller->layers.length(); ++i)
      if (layer < 0 || i == layer)
        for (const AnimatorState& s : animator.controller->layers[i].states) {
          if (s.name == state) return;
          names.push_back(s.name);
        }
  throw std::runtime_error("no state " + quoteShort(state) +
                           (layer < 0 ? "" : " on layer " + std::to_string(layer)) +
                           (names.empty() ? " (it has no states)" : nearestNote(state, names)));
}

InputAction playAction(ActionFields& a) {
  const ComponentAt at = componentPathIn(a, &typeOf<Animator>());
  const std::string state = a.text("state");
  const int layer = a.has("layer") ? a.integer("layer") : -1;
  if (layer < -1) a.fail("layer", "expected a layer index of 0 or more, or -1 for any layer");
  const float time = a.has("normalizedTime") ? static_cast<float>(a.number("normalizedTime")) : 0;
  // Tested after the narrowing to float, where a JSON number such as 1e39 can become infinite.
  if (!std::isfinite(time)) a.fail("normalizedTime", "expected a finite number");
  return [at, state, layer, time](ActionRun& run) {
    auto& animator = static_cast<Animator&>(at.live(run.engine()));
    // Must come before play, so that an unknown state or layer throws instead of reaching the
    // animator.
    requireState(animator, state, layer);
    animator.play(state, layer, time);
  };
}

}  // namespace

void registerSceneInputActions() {
  registerInputAction("move", moveAction);
  registerInputAction("call", callAction);
  registerInputAction("destroy", destroyAction);
  registerInputAction("activate", activation(true));
  registerInputAction("deactivate", activation(false));
  registerInputAction("enable", enabling(true));
  registerInputAction("disable", enabling(false));
  registerInputAction("play", playAction);
}

}  // namespace engine
