// Each kind of reading is a table of names and the functions that read them,
// so the names listed in errors are the names that work.
#include "engine_interface/tooling/readings.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine_interface/animation/animator.hpp"
#include "engine_interface/core/quote.hpp"
#include "engine_interface/files/live_lookup.hpp"
#include "engine_interface/files/panel.hpp"
#include "engine_interface/files/scene_paths.hpp"
#include "engine_interface/services/debug_lines.hpp"
#include "engine_interface/services/rendering.hpp"

namespace engine {

namespace {

// Saves through T's value kind with a default SaveContext, so no path writers are set here;
// wholeComponent sets them for references.
template <class T>
Json jsonOf(const T& value) {
  return valueKind<T>().save(&value, SaveContext{});
}

// One table row. The name is a view, so it must point at text that outlives the row, as the
// literals here do; the reader is a plain function pointer, so a lambda used here cannot capture.
template <class Subject>
struct Reading {
  std::string_view name;
  Json (*read)(Subject&);
};

// Built on the first call and kept for the whole run, so pointers that readingNamed returns into
// it stay valid.
const std::vector<Reading<const Node>>& nodeReadings() {
  static const std::vector<Reading<const Node>> table{
      {"position", [](const Node& n) { return jsonOf(n.position()); }},
      {"rotation", [](const Node& n) { return jsonOf(n.rotation()); }},
      {"eulerAngles", [](const Node& n) { return jsonOf(n.eulerAngles()); }},
      {"localPosition", [](const Node& n) { return jsonOf(n.localPosition()); }},
      {"localRotation", [](const Node& n) { return jsonOf(n.localRotation()); }},
      {"localEulerAngles", [](const Node& n) { return jsonOf(n.localEulerAngles()); }},
      {"localScale", [](const Node& n) { return jsonOf(n.localScale()); }},
      {"active", [](const Node& n) { return Json(n.activeSelf()); }},
      {"activeInHierarchy", [](const Node& n) { return Json(n.activeInHierarchy()); }},
      {"childCount", [](const Node& n) { return Json(n.childCount()); }},
      {"children",
       [](const Node& n) {
         Json names = Json::array();
         for (const Node* c : n.children()) names.push_back(c->name());
         return names;
       }},
  };
  return table;
}

Json pose(Vec3 position, Quat rotation) {
  return Json{{"position", jsonOf(position)}, {"rotation", jsonOf(rotation)}};
}

// These names become the keys of the "ik" reading, so they are also the parts a path uses below
// it, as in "ik.LeftFoot.position".
constexpr std::pair<std::string_view, AvatarIKGoal> kGoals[] = {
    {"LeftFoot", AvatarIKGoal::LeftFoot},
    {"RightFoot", AvatarIKGoal::RightFoot},
    {"LeftHand", AvatarIKGoal::LeftHand},
    {"RightHand", AvatarIKGoal::RightHand}};
constexpr std::pair<std::string_view, AvatarIKHint> kHints[] = {
    {"LeftKnee", AvatarIKHint::LeftKnee},
    {"RightKnee", AvatarIKHint::RightKnee},
    {"LeftElbow", AvatarIKHint::LeftElbow},
    {"RightElbow", AvatarIKHint::RightElbow}};

// Keys are the controller's parameter names; without a controller the object is empty, so any part
// below it is reported as missing.
Json animatorParameters(Animator& a) {
  Json out = Json::object();
  if (!a.controller) return out;
  for (const AnimatorParameter& p : a.controller->parameters) {
    switch (p.type) {
      case AnimatorParameterType::Float:
        out[p.name] = jsonOf(a.getFloat(p.name));
        break;
      case AnimatorParameterType::Int:
        out[p.name] = a.getInt(p.name);
        break;
      // Triggers share the bool getter, so a trigger reads as true or false.
      case AnimatorParameterType::Bool:
      case AnimatorParameterType::Trigger:
        out[p.name] = a.getBool(p.name);
        break;
    }
  }
  return out;
}

// The array position is the layer number, so "layers.0.state" is the state name of layer 0.
Json animatorLayers(Animator& a) {
  Json out = Json::array();
  for (int layer = 0; layer < a.layerCount(); ++layer) {
    const AnimatorStateInfo state = a.currentState(layer);
    out.push_back({{"state", state.name}, {"normalizedTime", jsonOf(state.normalizedTime)}});
  }
  return out;
}

Json animatorGoals(Animator& a) {
  Json out = Json::object();
  for (const auto& [name, goal] : kGoals)
    out[std::string(name)] = {{"position", jsonOf(a.ikPosition(goal))},
                              {"rotation", jsonOf(a.ikRotation(goal))},
                              {"positionWeight", jsonOf(a.ikPositionWeight(goal))},
                              {"rotationWeight", jsonOf(a.ikRotationWeight(goal))}};
  return out;
}

Json animatorHints(Animator& a) {
  Json out = Json::object();
  for (const auto& [name, hint] : kHints)
    out[std::string(name)] = {{"position", jsonOf(a.ikHintPosition(hint))},
                              {"weight", jsonOf(a.ikHintPositionWeight(hint))}};
  return out;
}

// Null until the animator has run an IK pass.
Json animatorRoot(Animator& a) {
  // The kept pose is tested before use; a null reading is valid in itself, but descend rejects a
  // part below it, such as "root.position".
  const auto& kept = a.lastIkPassPose();
  return kept ? pose(kept->rootPosition, kept->rootRotation) : Json();
}
Json animatorBody(Animator& a) {
  const auto& kept = a.lastIkPassPose();
  return kept ? pose(kept->bodyPosition, kept->bodyRotation) : Json();
}

// Gives the material's name, or null when the renderer has no first material.
Json meshMaterial(MeshRenderer& r) {
  const Material* m = r.material();
  return m ? Json(m->name()) : Json();
}

// A reading of a component of type T, for tables of component readings.
template <class T, Json (*read)(T&)>
Json as(Component& c) {
  // The cast is unchecked, so a row made with this may only go in a table for a type that derives
  // from T; componentReadings tests that before adding each one.
  return read(static_cast<T&>(c));
}

// The readings of a component of `type`: the ones every component has, then
// its kind's.
std::vector<Reading<Component>> componentReadings(const TypeInfo& type) {
  // Built anew for each call, unlike the static tables, because the rows depend on the type. A
  // caller that keeps a pointer to a row must keep this vector too.
  std::vector<Reading<Component>> out{{"enabled", [](Component& c) { return Json(c.enabled()); }}};
  if (type.derivesFrom(typeOf<Animator>()))
    out.insert(out.end(), {{"parameters", as<Animator, animatorParameters>},
                           {"layers", as<Animator, animatorLayers>},
                           {"root", as<Animator, animatorRoot>},
                           {"body", as<Animator, animatorBody>},
                           {"ik", as<Animator, animatorGoals>},
                           {"hints", as<Animator, animatorHints>}});
  if (type.derivesFrom(typeOf<MeshRenderer>()))
    out.push_back({"material", as<MeshRenderer, meshMaterial>});
  return out;
}

// Puts the path, cut short, at the front of the message, so callers pass only what went wrong.
[[noreturn]] void failAt(std::string_view path, const std::string& what) {
  throw PanelError(cutShort(path) + ": " + what);
}

// Follows `parts` into `value`; `reached` names what `value` is, for errors.
Json descend(Json value, const std::vector<std::string_view>& parts, std::size_t from,
             std::string reached, std::string_view path) {
  // Each round replaces value by one of its parts. With value ["Left","Right"] and the remaining
  // part "1", the result is "Right"; with no parts left, value comes back whole.
  for (std::size_t i = from; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    if (value.is_object()) {
      const auto member = value.find(std::string(part));
      if (member == value.end()) {
        // The keys are gathered only on failure, to suggest a near match.
        std::vector<std::string> keys;
        for (const auto& item : value.items()) keys.push_back(item.key());
        failAt(path, reached + " has no " + quoteShort(part) + nearestNote(part, keys));
      }
      // The member lives inside value, so it is copied out before value is replaced.
      value = Json(*member);
    } else if (value.is_array()) {
      // The form is tested first, so stoul sees only text that isIndex accepts. A number too large
      // for stoul makes it throw, which readValue turns into a PanelError.
      if (!isIndex(part) || std::stoul(std::string(part)) >= value.size())
        failAt(path, quoteShort(part) + " is not an index of " + reached + ", a list of length " +
                         std::to_string(value.size()));
      value = Json(value[std::stoul(std::string(part))]);
    } else {
      // Strings, numbers, booleans and null have nothing below them.
      failAt(path, reached + " has no part " + quoteShort(part));
    }
    // Grows with the walk, so an error names the exact place reached, such as "Door.children.0".
    reached += "." + std::string(part);
  }
  return value;
}

template <class Subject>
std::vector<std::string> namesOf(const std::vector<Reading<Subject>>& readings) {
  std::vector<std::string> names;
  for (const Reading<Subject>& r : readings) names.emplace_back(r.name);
  return names;
}

// Returns a pointer into the given vector, null when no name matches; it must not outlive that
// vector.
template <class Subject>
const Reading<Subject>* readingNamed(const std::vector<Reading<Subject>>& readings,
                                     std::string_view name) {
  for (const Reading<Subject>& r : readings)
    if (r.name == name) return &r;
  return nullptr;
}

// Every reading of `subject`, by name.
template <class Subject>
Json allReadings(const std::vector<Reading<Subject>>& readings, Subject& subject) {
  Json out = Json::object();
  for (const Reading<Subject>& r : readings) out[std::string(r.name)] = r.read(subject);
  return out;
}

// --- node paths ---

// A node path and what follows its first '.' after the last '/'.
struct NodePathParts {
  // The views point into the path that was split, so that text must outlive this struct.
  std::string_view node;
  std::vector<std::string_view> readings;  // empty for the whole node
};

// Searching from the last '/' lets the names of ancestors contain dots, but not the last node's
// name. For "A.b/C.position.x" the slash is at 3 and the dot at 5, giving node "A.b/C" and
// readings "position" and "x".
NodePathParts splitNodePath(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.find('.', slash == std::string_view::npos ? 0 : slash);
  if (dot == std::string_view::npos) return {path, {}};
  return {path.substr(0, dot), splitAtDots(path.substr(dot + 1))};
}

[[noreturn]] void failNoNodeReading(std::string_view path, std::string_view name) {
  failAt(path,
         "a node has no reading " + quoteShort(name) + nearestNote(name, namesOf(nodeReadings())));
}

// The node's readings and the types of its components, in order.
Json wholeNode(const Node& node) {
  // Component types are added after the table's readings and are not in the table, so "components"
  // shows in the whole node but cannot be named in a path.
  Json out = allReadings(nodeReadings(), node);
  Json types = Json::array();
  for (const auto& c : node.components()) types.push_back(c->typeName());
  out["components"] = std::move(types);
  return out;
}

Json readNode(Engine& engine, std::string_view path) {
  const NodePathParts parts = splitNodePath(path);
  const Node& node = liveNode(engine, parts.node);
  if (parts.readings.empty()) return wholeNode(node);
  const Reading<const Node>* r = readingNamed(nodeReadings(), parts.readings[0]);
  if (!r) failNoNodeReading(path, parts.readings[0]);
  // Part 0 chose the reading, so the descent starts at part 1.
  return descend(r->read(node), parts.readings, 1,
                 std::string(parts.node) + "." + std::string(r->name), path);
}

// --- component paths ---

const TypeInfo& registeredType(std::string_view path, std::string_view name) {
  // The type must be registered even when a live component is to be read, since the path names it
  // by text.
  const TypeInfo* type = TypeRegistry::global().find(name);
  if (!type)
    failAt(path, "unknown component type " + quoteShort(name) +
                     nearestNote(TypeRegistry::global().nearest(name)));
  return *type;
}

[[noreturn]] void failNoComponentPart(std::string_view path, std::string_view name,
                                      const TypeInfo& type) {
  // Fields and readings share the same place in a path, so near matches are sought among both.
  std::vector<std::string> candidates = namesOf(componentReadings(type));
  for (const FieldInfo* f : type.allFields()) candidates.push_back(f->name);
  failAt(path, "unknown field or reading " + quoteShort(name) + " of " + type.name +
                   nearestNote(name, candidates));
}

// The component as its scene file entry stores it, references by the paths
// that name exactly their objects.
Json wholeComponent(const Component& component) {
  // Both functions share one writer, and each holds a reference to it, so it lives as long as
  // either of them.
  const auto writer = std::make_shared<PathWriter>(component.node().scene().root());
  SaveContext paths;
  paths.nodePath = [writer](const Node& n) { return writer->node(n).path; };
  paths.componentPath = [writer](const Component& c) { return writer->component(c).path; };
  return Json{{"type", component.typeName()},
              {"enabled", component.enabled()},
              {"fields", saveComponentFields(component, paths)}};
}

Json readOfComponent(Engine& engine, std::string_view path, const ComponentPathParts& parts) {
  const std::vector<std::string_view> names = splitAtDots(parts.type);
  const TypeInfo& type = registeredType(path, names[0]);
  // The component found may be of a type derived from the named one, so its own type decides below
  // which fields and readings it has.
  Component& component = liveComponent(engine, parts.node, type);
  if (names.size() < 2) return wholeComponent(component);
  const TypeInfo& actual = component.type();
  // A field wins over a reading of the same name, and the panel resolves the full path itself,
  // with any parts after the field.
  if (actual.findField(names[1])) return Panel(engine).get(path);
  // Kept in a local because r points into it until the descent is done.
  const std::vector<Reading<Component>> readings = componentReadings(actual);
  const Reading<Component>* r = readingNamed(readings, names[1]);
  if (!r) failNoComponentPart(path, names[1], actual);
  // Names 0 and 1 are the type and the reading, so the descent starts at 2.
  return descend(r->read(component), names, 2, std::string(names[0]) + "." + std::string(r->name),
                 path);
}

// The registered types a component named by `type` may be: it and every type
// derived from it.
std::vector<const TypeInfo*> typesNamedBy(const TypeInfo& type) {
  std::vector<const TypeInfo*> out;
  const TypeRegistry& registry = TypeRegistry::global();
  // The names come from the registry itself, so the lookup is used without a null test.
  for (const std::string& name : registry.names())
    if (const TypeInfo* t = registry.find(name); t->derivesFrom(type)) out.push_back(t);
  return out;
}

// Checks the parts after a field against the field's kind: holder members by
// name, array elements by index form; parts below any other kind are left to
// the run.
void checkFieldParts(std::string_view path, const FieldInfo& field,
                     const std::vector<std::string_view>& names) {
  // Follows kinds rather than values, since no component is at hand. Names 0 and 1 are the type
  // and the field, so the walk starts at 2, and kind moves to the member's or element's kind each
  // time.
  const ValueKind* kind = field.kind;
  std::string reached = std::string(names[0]) + "." + field.name;
  for (std::size_t i = 2; i < names.size(); ++i) {
    const std::string name(names[i]);
    if (const HolderInfo* holder = kind->holder()) {
      const FieldInfo* member = holder->find(name);
      if (!member) {
        std::vector<std::string> members;
        for (const FieldInfo& f : holder->fields) members.push_back(f.name);
        failAt(path, "unknown field " + quoteShort(name) + " of " + holder->name +
                         nearestNote(name, members));
      }
      kind = member->kind;
    } else if (const ValueKind* element = kind->element()) {
      // Only the form can be checked: the array's length is not known until the path is read.
      if (!isIndex(name)) failAt(path, quoteShort(name) + " is not an index of " + reached);
      kind = element;
    } else {
      return;
    }
    reached += "." + name;
  }
}

// Needs no engine. The live component could be of any type derived from the named one, so a field
// or reading that one of those types has is enough to accept the name.
void checkComponentPath(std::string_view path, const ComponentPathParts& parts) {
  const std::vector<std::string_view> names = splitAtDots(parts.type);
  const TypeInfo& type = registeredType(path, names[0]);
  if (names.size() < 2) return;
  for (const TypeInfo* t : typesNamedBy(type)) {
    // The first type with such a field settles the rest of the path; fields are tried before
    // readings, as in readOfComponent.
    if (const FieldInfo* field = t->findField(names[1]))
      return checkFieldParts(path, *field, names);
    // Parts below a reading are not checked here, since its contents, such as parameters or
    // layers, depend on the live component.
    if (readingNamed(componentReadings(*t), names[1])) return;
  }
  failNoComponentPart(path, names[1], type);
}

// --- engine readings ---

const std::vector<Reading<const Time>>& timeReadings() {
  static const std::vector<Reading<const Time>> table{
      {"timeScale", [](const Time& t) { return jsonOf(t.timeScale()); }},
      {"deltaTime", [](const Time& t) { return jsonOf(t.deltaTime()); }},
      {"unscaledDeltaTime", [](const Time& t) { return jsonOf(t.unscaledDeltaTime()); }},
      {"fixedDeltaTime", [](const Time& t) { return jsonOf(t.fixedDeltaTime()); }},
      {"clock", [](const Time& t) { return jsonOf(t.time()); }},
      {"frameCount", [](const Time& t) { return Json(t.frameCount()); }},
  };
  return table;
}

// Lists the lines drawn so far in this frame; DebugLines empties its list at frame start, so the
// result depends on when in the frame this is read.
Json debugLines(Engine& engine) {
  Json out = Json::array();
  for (const DebugLine& line : engine.system<DebugLines>().lines())
    out.push_back(
        {{"from", jsonOf(line.from)}, {"to", jsonOf(line.to)}, {"color", jsonOf(line.color)}});
  return out;
}

Json allTimeReadings(Engine& engine) {
  // The cast to const makes the subject's type match the table's, without which the template
  // argument could not be deduced.
  return allReadings(timeReadings(), static_cast<const Time&>(engine.time()));
}

const std::vector<Reading<Engine>>& engineReadings() {
  static const std::vector<Reading<Engine>> table{{"debugLines", debugLines},
                                                  {"time", allTimeReadings}};
  return table;
}

// Shared by reading and checking, so both refuse the same names. The result refers into the static
// table and stays valid.
const Reading<Engine>& engineReading(std::string_view path,
                                     const std::vector<std::string_view>& parts) {
  const Reading<Engine>* r = readingNamed(engineReadings(), parts[0]);
  if (!r)
    failAt(path, "unknown engine reading " + quoteShort(parts[0]) +
                     nearestNote(parts[0], namesOf(engineReadings())));
  // The names under "time" are fixed, so they can be checked without an engine; parts below
  // "debugLines" depend on the lines drawn and wait for the descent.
  if (r->name == "time" && parts.size() > 1 && !readingNamed(timeReadings(), parts[1]))
    failAt(path,
           "@time has no " + quoteShort(parts[1]) + nearestNote(parts[1], namesOf(timeReadings())));
  return *r;
}

Json readOfEngine(Engine& engine, std::string_view path) {
  // Drops the '@'. For "@time.clock" the parts are "time" and "clock": the first reads all the
  // time values, the second picks one from them.
  const std::vector<std::string_view> parts = splitAtDots(path.substr(1));
  const Reading<Engine>& r = engineReading(path, parts);
  return descend(r.read(engine), parts, 1, "@" + std::string(r.name), path);
}

}  // namespace

// The '@' test comes first, then the component form; what is neither is taken as a node path.
// checkReadingPath sorts paths in the same order.
Json readValue(Engine& engine, std::string_view path) {
  try {
    if (path.starts_with('@')) return readOfEngine(engine, path);
    if (const auto parts = splitComponentPath(path)) return readOfComponent(engine, path, *parts);
    return readNode(engine, path);
  } catch (const PanelError&) {
    // Errors from failAt already start with the path, so they pass through unchanged.
    throw;
  } catch (const std::exception& e) {
    // Other standard exceptions, such as stoul's on a huge index, become a PanelError that names
    // the path.
    failAt(path, e.what());
  }
}

// Checks what the text and the registered types can tell without an engine, returning quietly when
// nothing is wrong. Whether the node or component exists, and what lies below a reading, shows
// only in readValue.
void checkReadingPath(std::string_view path) {
  if (path.starts_with('@')) {
    engineReading(path, splitAtDots(path.substr(1)));
  } else if (const auto parts = splitComponentPath(path)) {
    checkComponentPath(path, *parts);
  } else {
    const NodePathParts node = splitNodePath(path);
    // An empty path and one such as ".position" both end here, as neither names a node.
    if (node.node.empty()) failAt(path, "expected a node path before the reading");
    if (!node.readings.empty() && !readingNamed(nodeReadings(), node.readings[0]))
      failNoNodeReading(path, node.readings[0]);
  }
}

}  // namespace engine
